// wallfixture.h - the straight wall the ball's tests play against.
#pragma once

void usestraightwall();
