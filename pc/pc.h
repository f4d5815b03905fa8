// pc.h - everything the program may call of the PC beneath it.
#pragma once
#include "pcmem.h"
#include "ports.h"
#include "intr.h"
#include "services.h"
#include "machine.h"
