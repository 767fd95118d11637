#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Independent reference for the worked example: the same iteration in Python
floats, where every product and sum is a separately rounded IEEE double (the
interpreter never fuses a multiply and an add). Prints the bits of ZI1 and ZI2
as C++ hexadecimal float literals, the change of the verification pass and the
four texts the window shows."""


def product(a, b, c, d):
    return a * c - b * d, a * d + b * c


def quotient(a, b, c, d):
    return (a * c + b * d) / (c * c + d * d), (b * c - a * d) / (c * c + d * d)


def solve(z11, z12, z21, z22):
    p = product(*z11, *z22)
    s = product(*z12, *z21)
    det = (p[0] - s[0], p[1] - s[1])

    def one_pass(x):
        n = product(*z22, *x)
        y = quotient(n[0] + det[0], n[1] + det[1], z11[0] + x[0], z11[1] + x[1])
        m = product(*z11, *y)
        return y, quotient(m[0] + det[0], m[1] + det[1], z22[0] + y[0], z22[1] + y[1])

    x = (-10000000.0, -10000000.0)
    for _ in range(100001):
        x = one_pass(x)[1]
    y_check, x_check = one_pass(x)
    change = (x_check[0] - x[0], x_check[1] - x[1])
    settled = abs(change[0]) < 0.01 and abs(change[1]) < 0.01
    return x, y_check, change, settled


def shown(v):
    """The "00.00E+00" text, by the same rule as the program: two integer digits."""
    if v == 0:
        return "00.00E+00"
    mantissa, exponent = f"{abs(v):.3e}".split("e")
    text = f"{mantissa[0]}{mantissa[2]}.{mantissa[3:5]}E{int(exponent) - 1:+03d}"
    return ("-" if v < 0 else "") + text


CASES = {
    "worked example": ((15.0, 2.0), (3.0, 5.0), (450.0, 660.0), (115.0, -80.0)),
    # Nearly lossless: still creeping in the last passes, so one pass more or
    # less changes the bits.
    "slow to settle": ((0.003, 20.0), (0.0, 60.0), (0.0, 60.0), (0.003, 20.0)),
    # Loss tuned so that the verification pass moves one part of ZI1 by just
    # under or just over 0.01. Turning a network by -j moves the change to the
    # other part of ZI1, conjugating it flips the change's sign.
    "im moves -0.0088": ((0.00137, 20.0), (0.0, 60.0), (0.0, 60.0), (0.00137, 20.0)),
    "re moves -0.0088": ((20.0, -0.00137), (60.0, 0.0), (60.0, 0.0), (20.0, -0.00137)),
    "im moves -0.0117": ((0.00133, 20.0), (0.0, 60.0), (0.0, 60.0), (0.00133, 20.0)),
    "im moves +0.0117": ((0.00133, -20.0), (0.0, -60.0), (0.0, -60.0), (0.00133, -20.0)),
    "re moves -0.0117": ((20.0, -0.00133), (60.0, 0.0), (60.0, 0.0), (20.0, -0.00133)),
    "re moves +0.0117": ((-20.0, -0.00133), (-60.0, 0.0), (-60.0, 0.0), (-20.0, -0.00133)),
    # Resistive with a loss below the smallest normal double: results that
    # flush-to-zero or denormals-are-zero would turn into zeros.
    "subnormal loss": ((100.0, -1e-310), (50.0, 0.0), (50.0, 0.0), (100.0, 0.0)),
    "smallest subnormal loss": ((100.0, -5e-324), (50.0, 0.0), (50.0, 0.0), (100.0, 0.0)),
}

if __name__ == "__main__":
    for case, z in CASES.items():
        zi1, zi2, change, settled = solve(*z)
        print(f"{case}: {'settled' if settled else 'not settled'}, "
              f"verification moves ZI1 by {change[0]:+.6g} {change[1]:+.6g}j")
        for name, value in (("ZI1.re", zi1[0]), ("ZI1.im", zi1[1]), ("ZI2.re", zi2[0]), ("ZI2.im", zi2[1])):
            print(f"  {name} = {value.hex()}  // {value!r}  {shown(value)}")
