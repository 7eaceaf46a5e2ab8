// Placeholder until the POSIX adapter lands.
#include "ports/file_system.h"
