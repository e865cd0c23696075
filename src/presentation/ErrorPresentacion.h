#pragma once

#include "common/ErrorPrograma.h"

// A failure while a file for the agency is written or delivered: a value that does not fit its
// field, a query or a file that fails. `Descripcion` is the text shown to the user.
class ErrorPresentacion : public ErrorPrograma {
public:
    using ErrorPrograma::ErrorPrograma;
};
