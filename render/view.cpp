// view.cpp - the view record.
#include "view.h"
#include "pc/machine.h"

VIEW_DEF view;

namespace
{
void resetview()
{
    view = VIEW_DEF{};
}
PC_RESET viewreset(resetview);
} // namespace
