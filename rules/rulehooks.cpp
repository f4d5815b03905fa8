// rulehooks.cpp - the table of what the rules ask of the floors above them.
#include "rulehooks.h"

RULE_HOOKS rulehooks;
