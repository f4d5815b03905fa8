// main.cpp - the game program's entry. It starts the PC beneath it and runs
// the game's start-up as far as the program has been built.
#include "pc/pc.h"
#include "cmn/init.h"

int main()
{
    pcstartdefault();
    pcexit(0);
}
