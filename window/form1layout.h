// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as its designer drew it: every position and size in twips from
// the top-left corner of the client area, every text and font size. Data only.

#include <array>

// At 96 dpi fifteen twips make a pixel; Qt scales these device-independent
// pixels on denser screens.
constexpr int px(int twips)
{
    return twips / 15;
}

struct Box {
    int left, top, width, height; // twips
};

struct FieldLayout {
    const char* name;
    Box box;
    const char* initialText;
    const char* accessibleName;
};

constexpr std::array<FieldLayout, 8> fieldLayout{{
    {"Text1", {1080, 2640, 2055, 375}, "15", "Parte reale di z11"},
    {"Text2", {4200, 2640, 2055, 375}, "2", "Parte immaginaria di z11"},
    {"Text3", {7560, 2640, 2055, 375}, "3", "Parte reale di z12"},
    {"Text4", {11040, 2640, 2055, 375}, "5", "Parte immaginaria di z12"},
    {"Text5", {1080, 3240, 2055, 375}, "450", "Parte reale di z21"},
    {"Text6", {4200, 3240, 2055, 375}, "660", "Parte immaginaria di z21"},
    {"Text7", {7560, 3240, 2055, 375}, "115", "Parte reale di z22"},
    {"Text8", {11040, 3240, 2055, 375}, "-80", "Parte immaginaria di z22"},
}};

struct ButtonLayout {
    const char* name;
    Box box;
    const char* caption;
};

constexpr std::array<ButtonLayout, 3> buttonLayout{{
    {"Command1", {4200, 4080, 1095, 495}, "Calcola"},
    {"Command2", {6240, 4080, 1095, 495}, "Azzera"},
    {"Command3", {8280, 4080, 1095, 495}, "Esci"},
}};

struct ResultLayout {
    const char* name;
    Box box;
    const char* accessibleName; // its caption's; the result's own is its number
};

constexpr std::array<ResultLayout, 4> resultLayout{{
    {"Label13", {1200, 4920, 1815, 375}, "Parte reale di ZI1"},
    {"Label14", {4200, 4920, 1815, 375}, "Parte immaginaria di ZI1"},
    {"Label39", {7560, 4920, 1815, 375}, "Parte reale di ZI2"},
    {"Label42", {10800, 4920, 1815, 375}, "Parte immaginaria di ZI2"},
}};

// A caption is a large label whose blanks leave room for a small subscript
// label laid over it: "Re(z  )" with "11" reads as Re(z11).
struct CaptionLayout {
    const char* mainName;
    const char* mainText;
    Box mainBox;
    const char* subscriptName;
    const char* subscriptText;
    int subscriptLeft, subscriptTop;
    int controlLeft; // where the field or result it captions begins
};

constexpr int subscriptSize = 255;

constexpr std::array<CaptionLayout, 12> captionLayout{{
    {"Label15", "Re(z  )", {120, 2640, 975, 495}, "Label16", "11", 720, 2880, 1080},
    {"Label5", "Im(z   )", {3240, 2640, 975, 495}, "Label6", "11", 3840, 2880, 4200},
    {"Label25", "Re(z  )", {6480, 2640, 975, 495}, "Label26", "12", 7080, 2880, 7560},
    {"Label29", "Im(z   )", {10080, 2640, 975, 495}, "Label30", "12", 10680, 2880, 11040},
    {"Label17", "Re(z  )", {120, 3240, 975, 495}, "Label18", "21", 720, 3480, 1080},
    {"Label21", "Im(z   )", {3240, 3240, 975, 495}, "Label22", "21", 3840, 3480, 4200},
    {"Label37", "Re(z  )", {6480, 3240, 975, 495}, "Label38", "22", 7080, 3480, 7560},
    {"Label33", "Im(z   )", {10080, 3240, 975, 495}, "Label34", "22", 10680, 3480, 11040},
    {"Label9", "Re(Z   )", {120, 4920, 1095, 375}, "Label10", "I1", 840, 5280, 1200},
    {"Label11", "Im(Z   )", {3120, 4920, 1095, 375}, "Label12", "I1", 3840, 5280, 4200},
    {"Label41", "Re(Z   )", {6480, 4920, 1095, 375}, "Label40", "I2", 7200, 5280, 7560},
    {"Label43", "Im(Z   )", {9720, 4920, 1095, 375}, "Label44", "I2", 10440, 5280, 10800},
}};

constexpr Box windowBox{1260, 1575, 13395, 6000};
constexpr Box noteBox{7920, 840, 5055, 615};
constexpr Box pictureBox{360, 240, 7155, 2010};
constexpr int pictureWidth = 473; // pixels of the schematic inside the frame
constexpr int pictureHeight = 130;

constexpr double fieldPointSize = 8.25;
constexpr double captionPointSize = 13.5;
constexpr double buttonPointSize = 12.0;

constexpr const char* applicationTitle = "Zeltrovan";

constexpr const char* pictureAccessibleName =
    "Schema: generatore E con impedenza Ze, quadripolo a parametri z, carico ZL";

// The order in which Tab moves the focus: the first row of fields, the
// buttons, then the second row. Labels and the picture take no focus.
struct TabStop {
    enum Kind { Field, Button } kind;
    int index; // into fieldLayout or buttonLayout
};

constexpr std::array<TabStop, 11> tabOrder{{
    {TabStop::Field, 0},
    {TabStop::Field, 1},
    {TabStop::Field, 2},
    {TabStop::Field, 3},
    {TabStop::Button, 0},
    {TabStop::Button, 1},
    {TabStop::Button, 2},
    {TabStop::Field, 4},
    {TabStop::Field, 5},
    {TabStop::Field, 6},
    {TabStop::Field, 7},
}};

// The note's two sentences, with the run of blanks between them that pushes
// the second one onto a line of its own.
constexpr const char* noteFirstSentence = "Adattamento immagine: ZI1 = Ze ;  ZI2 = ZL";
constexpr int noteBlanks = 44;
constexpr const char* noteSecondSentence =
    "I risultati, dopo la pressione del tasto \" Calcola \" , verranno visulizzati con un certo "
    "ritardo: attendere.";
