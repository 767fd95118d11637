// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "calculation/windowmodel.h"

// Every field's two messages, word for word, in checking order. Written out in
// full so that a wrong parameter, part word or tail in any one of them shows.
struct FieldMessages {
    // Distinct in each row and made up of letters, digits and underscores, with no spaces, so it
    // can also serve as part of an identifier. It points at a string literal, which lives for the
    // whole run and is not to be freed.
    const char* name;
    InputField field;
    // Held as std::string so that == compares the characters; with two const char* it would
    // compare addresses.
    std::string empty;
    // Differs between rows only in the part and the parameter it names. The compiler joins the
    // adjacent literals with nothing in between, so each piece but the last must keep its trailing
    // space.
    std::string wrongCharacter;
};

// Rows run through z11, z12, z21 and z22, the real part before the imaginary: index 3 is Text4,
// the imaginary part of z12. Keep the size in step with the rows: a ninth row would not compile,
// but a dropped one would, leaving a last element with a null name and two empty messages. Being
// inline, the table is one object however many sources include this header.
inline const std::array<FieldMessages, 8> expectedFieldMessages = {{
    {"Text1_real_part_of_z11", InputField::Text1,
     "Hai dimenticato di scrivere la parte reale del parametro z11",
     "Errore di inserimento dati per la parte reale del parametro z11. Puoi scrivere soltanto "
     "numeri razionali con il punto come separatore decimale, anche in forma esponenziale. "
     "Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text2_imaginary_part_of_z11", InputField::Text2,
     "Hai dimenticato di scrivere la parte immaginaria del parametro z11",
     "Errore di inserimento dati per la parte immaginaria del parametro z11. Puoi scrivere "
     "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text3_real_part_of_z12", InputField::Text3,
     "Hai dimenticato di scrivere la parte reale del parametro z12",
     "Errore di inserimento dati per la parte reale del parametro z12. Puoi scrivere soltanto "
     "numeri razionali con il punto come separatore decimale, anche in forma esponenziale. "
     "Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text4_imaginary_part_of_z12", InputField::Text4,
     "Hai dimenticato di scrivere la parte immaginaria del parametro z12",
     "Errore di inserimento dati per la parte immaginaria del parametro z12. Puoi scrivere "
     "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text5_real_part_of_z21", InputField::Text5,
     "Hai dimenticato di scrivere la parte reale del parametro z21",
     "Errore di inserimento dati per la parte reale del parametro z21. Puoi scrivere soltanto "
     "numeri razionali con il punto come separatore decimale, anche in forma esponenziale. "
     "Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text6_imaginary_part_of_z21", InputField::Text6,
     "Hai dimenticato di scrivere la parte immaginaria del parametro z21",
     "Errore di inserimento dati per la parte immaginaria del parametro z21. Puoi scrivere "
     "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text7_real_part_of_z22", InputField::Text7,
     "Hai dimenticato di scrivere la parte reale del parametro z22",
     "Errore di inserimento dati per la parte reale del parametro z22. Puoi scrivere soltanto "
     "numeri razionali con il punto come separatore decimale, anche in forma esponenziale. "
     "Ad es: 1.23 , 1E-5 , 5E3"},
    {"Text8_imaginary_part_of_z22", InputField::Text8,
     "Hai dimenticato di scrivere la parte immaginaria del parametro z22",
     "Errore di inserimento dati per la parte immaginaria del parametro z22. Puoi scrivere "
     "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
}};
