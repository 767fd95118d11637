// SPDX-License-Identifier: GPL-3.0-or-later
// Real widgets, on the offscreen platform unless another is chosen.
// - A field holding many characters: how long a repaint takes, a key typed
//   into it, and a paste of that many characters, each until the field is
//   drawn again. Every one must stay within 50 ms for the window to answer
//   at once; the longest length that does is the bound on a paste.
// - The longest paste taken, then "Calcola": how long until the one box
//   answers.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "window/pasterules.h"
#include "window/qt/form1.h"

namespace {

// Lengths around the bound, the bound itself among them.
void lengths(benchmark::internal::Benchmark* bench)
{
    for (long long length : {10'000LL, 30'000LL, 100'000LL, 300'000LL, 1'000'000LL})
        bench->Arg(length);
    bench->Arg(static_cast<long long>(pasteBound));
}

struct Window {
    Form1 form;
    QLineEdit* text1 = nullptr;

    explicit Window(qsizetype length)
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window did not show");
        text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
        text1->setFocus();
        text1->setText(QString(length, u'7'));
        QApplication::processEvents();
    }
};

// As the cursor's blink does, twice a second, while the field has the focus.
void repaintLongField(benchmark::State& state)
{
    Window window(state.range(0));
    for (auto _ : state)
        window.text1->repaint();
}
BENCHMARK(repaintLongField)->Apply(lengths)->Unit(benchmark::kMillisecond);

void typeIntoLongField(benchmark::State& state)
{
    Window window(state.range(0));
    for (auto _ : state) {
        QTest::keyClick(window.text1, Qt::Key_5);
        window.text1->repaint();
        state.PauseTiming();
        QTest::keyClick(window.text1, Qt::Key_Backspace);
        state.ResumeTiming();
    }
}
BENCHMARK(typeIntoLongField)->Apply(lengths)->Unit(benchmark::kMillisecond);

// Into an emptied field; beyond the bound the paste is refused, which the
// lengths above it show too.
void pasteLongText(benchmark::State& state)
{
    Window window(0);
    QApplication::clipboard()->setText(QString(state.range(0), u'7'));
    for (auto _ : state) {
        QTest::keyClick(window.text1, Qt::Key_V, Qt::ControlModifier);
        window.text1->repaint();
        state.PauseTiming();
        window.text1->setText(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(pasteLongText)->Apply(lengths)->Unit(benchmark::kMillisecond);

// Presses OK on the box as soon as its loop runs, and counts the boxes.
int calculateAndAnswer(QPushButton* calcola)
{
    int boxes = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->accept();
        }
    });
    answer.start(0);
    calcola->click();
    return boxes;
}

void pasteAndCalculate(benchmark::State& state, const QString& pasted)
{
    Window window(0);
    auto* calcola = window.form.findChild<QPushButton*>(QStringLiteral("Command1"));
    QApplication::clipboard()->setText(pasted);
    for (auto _ : state) {
        window.text1->clear();
        window.text1->setFocus();
        QTest::keyClick(window.text1, Qt::Key_V, Qt::ControlModifier);
        if (window.text1->text().size() != pasted.size())
            state.SkipWithError("the paste was refused");
        QApplication::processEvents(); // the field repaints with its new text
        if (calculateAndAnswer(calcola) != 1)
            state.SkipWithError("expected exactly one message box");
    }
}

// Accepted: so many digits read as infinity, so the verdict is "not settled".
void pasteLongestDigitsAndCalculate(benchmark::State& state)
{
    pasteAndCalculate(state, QString(qsizetype(pasteBound), u'7'));
}
BENCHMARK(pasteLongestDigitsAndCalculate)->Unit(benchmark::kMillisecond);

// Refused: the wrong character is the very last one.
void pasteLongestEndingInACommaAndCalculate(benchmark::State& state)
{
    pasteAndCalculate(state, QString(qsizetype(pasteBound) - 1, u'7') + u',');
}
BENCHMARK(pasteLongestEndingInACommaAndCalculate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
