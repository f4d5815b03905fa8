// formation.h - the fielders' spots by formation: the infield formations
// (with a second set for an infielder holding a runner) and the three
// outfielders' settings, taken from the fielding side's working table of
// "position.def" (positions.h).
#pragma once
#include <cstdint>

struct POSITION_DEF;

enum INFIELD_FORMATION : uint8_t {
    IF_NORMAL = 0,
    IF_IN = 1,
    IF_OUT = 2,
    IF_LEFT = 3,
    IF_RIGHT = 4,
    IF_PREPBUNT = 5,
    IF_GUARDLINES = 6,
    IF_DOUBLEPLAY = 7,
};
// Depth row x 3 + shift: row 0 deep, 1 normal, 2 in; shift 0 left, 1
// straight, 2 right.
using OUTFIELD_SETTING = uint8_t;
constexpr OUTFIELD_SETTING OF_NORMAL = 4;
constexpr OUTFIELD_SETTING OF_SHALLOWCENTRE = 7;

// 1 when infielder k (0 first baseman, 1 second baseman, 2 shortstop, 3
// third baseman) has a runner to hold.
int32_t UpdateHoldingRunner(int32_t k);
// The infielders' standard spots by the game's formation (n only traces);
// with move they are sent there, holding their runners.
void SetInfieldFormation(int32_t n, int32_t move);
// The outfielders' spots by their settings, each sent there; fast runs the
// moves at the fixed speed class 3.
void SetOutfieldPositioning(int32_t n, int32_t fast);
void SetOutfieldSettings(int32_t n, int32_t fast);

// The formation editor's records: the fielding side's working table and,
// for its revert, the loaded one.
POSITION_DEF *GetInfieldPositions();
POSITION_DEF *GetLeftFieldPositions();
POSITION_DEF *GetCenterFieldPositions();
POSITION_DEF *GetRightFieldPositions();
const POSITION_DEF *GetDefaultInfieldPositions();
const POSITION_DEF *GetDefaultLeftFieldPositions();
const POSITION_DEF *GetDefaultCenterFieldPositions();
const POSITION_DEF *GetDefaultRightFieldPositions();
void NotePositionEdited();
