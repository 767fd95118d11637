// SPDX-License-Identifier: GPL-3.0-or-later
// A megabyte pasted into a field, then "Calcola": how long until the one box
// answers. Real widgets on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "window/qt/form1.h"

namespace {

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

void pasteMegabyteAndCalculate(benchmark::State& state, const QString& pasted)
{
    Form1 form;
    form.show();
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* calcola = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    QApplication::clipboard()->setText(pasted);
    for (auto _ : state) {
        field->clear();
        field->setFocus();
        field->paste();
        QApplication::processEvents(); // the field repaints with its new text
        if (calculateAndAnswer(calcola) != 1)
            state.SkipWithError("expected exactly one message box");
    }
}

// Accepted: a million digits read as infinity, so the verdict is "not settled".
void pasteMegabyteOfDigits(benchmark::State& state)
{
    pasteMegabyteAndCalculate(state, QString(1 << 20, u'7'));
}
BENCHMARK(pasteMegabyteOfDigits)->Unit(benchmark::kMillisecond);

// Refused: the wrong character is the very last one.
void pasteMegabyteEndingInAComma(benchmark::State& state)
{
    pasteMegabyteAndCalculate(state, QString((1 << 20) - 1, u'7') + u',');
}
BENCHMARK(pasteMegabyteEndingInAComma)->Unit(benchmark::kMillisecond);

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
