#pragma once

#include "common/ErrorPrograma.h"

// An error of the database engine, with the description the user is shown.
class ErrorBase : public ErrorPrograma {
public:
    using ErrorPrograma::ErrorPrograma;
};
