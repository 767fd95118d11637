// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own procedures, kept on the window where a user of it looks
// for them; the work is done in calculation/.
#include "calculation/fieldcheck.h"
#include "calculation/solver.h"
#include "window/win32/form1.h"

void Form1::prodottocomplessi(double a, double b, double c, double d, double& Reale,
                              double& Immaginaria)
{
    ::prodottocomplessi(a, b, c, d, Reale, Immaginaria);
}

void Form1::rapportocomplessi(double a, double b, double c, double d, double& Reale,
                              double& Immaginaria)
{
    ::rapportocomplessi(a, b, c, d, Reale, Immaginaria);
}

void Form1::ControlloCasellaTesto(std::string_view Q, std::string_view Frase,
                                  std::string_view Frase1, std::int16_t& Bandierina)
{
    ::ControlloCasellaTesto(*this, Q, Frase, Frase1, Bandierina);
}
