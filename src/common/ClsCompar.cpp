/*
 * Returns the larger or smaller amount, and clamps negatives to zero.
 */
#include "common/ClsCompar.h"

double ClsCompar::Mayor(double a, double b) {
    return a > b ? a : b;
}

double ClsCompar::Menor(double a, double b) {
    return a < b ? a : b;
}

double ClsCompar::NoNegativo(double a) {
    return Mayor(a, 0.0);
}
