// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/fonts.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "window/captionfit.h"
#include "window/form1layout.h"
#include "window/win32/utf16.h"

namespace {

// A memory device context with a font selected, freed with it.
class MeasuringContext {
public:
    explicit MeasuringContext(HFONT font)
        : m_dc(CreateCompatibleDC(nullptr)), m_font(font), m_previous(SelectObject(m_dc, font))
    {
    }
    ~MeasuringContext()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_font);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

// Measured at the density the captions are drawn at, and told in pixels at
// 96 dpi as the fitting wants them, so that the fit holds for the hinted
// glyphs the window really draws.
class GdiTextMeasures final : public TextMeasures {
public:
    GdiTextMeasures(double pointSize, int dpi)
        : m_context(createDesignFont(pointSize, true, dpi)), m_scale(96.0 / dpi)
    {
    }

    double advance(std::string_view text, std::size_t length) const override
    {
        const std::wstring wide = toUtf16(text.substr(0, length));
        SIZE size{};
        GetTextExtentPoint32W(m_context.dc(), wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx * m_scale;
    }
    double leftBearing(char character) const override { return abc(character).abcA * m_scale; }
    double rightBearing(char character) const override { return abc(character).abcC * m_scale; }

private:
    // A bitmap face has no bearings: its ink fills its advance.
    ABC abc(char character) const
    {
        ABC widths{};
        const auto code = static_cast<UINT>(static_cast<unsigned char>(character));
        if (!GetCharABCWidthsW(m_context.dc(), code, code, &widths))
            return {};
        return widths;
    }

    MeasuringContext m_context;
    double m_scale;
};

class GdiFaceMeasures final : public FaceMeasures {
public:
    explicit GdiFaceMeasures(int dpi) : m_dpi(dpi) {}
    std::unique_ptr<TextMeasures> at(double pointSize) const override
    {
        return std::make_unique<GdiTextMeasures>(pointSize, m_dpi);
    }

private:
    int m_dpi;
};

HFONT fontInFace(const wchar_t* face, double pointSize, bool bold, int dpi)
{
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::lround(pointSize * dpi / 72.0));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

bool mapsToTrueType(const wchar_t* face)
{
    MeasuringContext context(fontInFace(face, 8.25, true, 96));
    TEXTMETRICW metrics{};
    return GetTextMetricsW(context.dc(), &metrics) &&
           (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

} // namespace

// The design's "MS Sans Serif" is a bitmap face, which comes in a few pixel
// sizes only and so cannot follow the screen's density. Every Windows has its
// outline successor "Microsoft Sans Serif", drawn to the same metrics; where
// it is missing (Wine maps it to Tahoma where it has no copy), Tahoma, made
// for the same dialogs, then Arial. The first of them that the font mapper
// gives as an outline face is taken.
const std::wstring& designFace()
{
    static const std::wstring face = [] {
        for (const wchar_t* candidate : {L"Microsoft Sans Serif", L"Tahoma", L"Arial"})
            if (mapsToTrueType(candidate))
                return std::wstring(candidate);
        return std::wstring(L"MS Shell Dlg 2");
    }();
    return face;
}

HFONT createDesignFont(double pointSize, bool bold, int dpi)
{
    return fontInFace(designFace().c_str(), pointSize, bold, dpi);
}

Fonts createFonts(int dpi)
{
    const GdiFaceMeasures face(dpi);
    const SubscriptFit subscripts = fitSubscripts(face);
    const CaptionFit captions = fitCaptions(face, subscripts);
    Fonts fonts;
    fonts.dpi = dpi;
    fonts.field = createDesignFont(fieldPointSize, true, dpi);
    fonts.button = createDesignFont(buttonPointSize, true, dpi);
    fonts.caption = createDesignFont(captions.pointSize, true, dpi);
    fonts.subscript = createDesignFont(subscripts.pointSize, true, dpi);
    fonts.note = createDesignFont(fieldPointSize, false, dpi);
    for (std::size_t i = 0; i < captions.wordSpacings.size(); ++i)
        fonts.captionSpacings[i] = MulDiv(captions.wordSpacings[i], dpi, 96);
    return fonts;
}

void destroyFonts(Fonts& fonts)
{
    for (HFONT font : {fonts.field, fonts.button, fonts.caption, fonts.subscript, fonts.note})
        if (font)
            DeleteObject(font);
    fonts = Fonts{};
}
