// back.cpp - screen 1: the screen that ran before runs again.
#include "frontend/screens.h"

#include "fekit/fescreen.h"

void FE_RunPreviousScreen()
{
    FE_ReturnToPrevious();
}
