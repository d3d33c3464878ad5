#include "korvelin.h"

#include "korvelin_form.h"
