// figfiles.cpp - the generated figure files of the render tests, for the
// match tests that play a game on the field.
#include "../render/figfixture.cpp"
