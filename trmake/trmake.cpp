#include "trmake/trmake.h"
