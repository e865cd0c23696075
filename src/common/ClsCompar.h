#pragma once

// Comparisons of amounts.
class ClsCompar {
public:
    // a when a > b, otherwise b.
    static double Mayor(double a, double b);
    // a when a < b, otherwise b.
    static double Menor(double a, double b);
    // a, or 0 when a is negative.
    static double NoNegativo(double a);
};
