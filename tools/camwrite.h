// camwrite.h - the camera file writers: scripted camera definitions
// ("Xgamecam.def", "Xderbcam.def"), their choice tables (".pha") and the
// parks' cameras ("scorecam.def"), in the layouts the camera loaders read
// (render/camfiles.h). Every file written passes the loaders' checks.
#pragma once
#include "packwrite.h"
#include "render/camfiles.h"

#include <cstdint>
#include <string>
#include <vector>

// A definition with the loader's defaults: no limits to speak of, free
// reserved bounds, a view factor of 1.0, the director's speed kept.
CAMERA_DEF camdefdefaults();

// A value word from an offset and a blend term s. The word's bits 12-15
// are both the offset's top bits and s's low bits, so only pairs that
// agree there fit: s a multiple of 16 with an offset of 0..4095, s one
// below a multiple of 16 with an offset of -4096..-1, and so on. 0 when
// the pair does not fit.
int camvalue(int32_t offset, int32_t s, int32_t *word);

// The files; empty with the reason in error when the loader would refuse
// them.
BYTES writecamdefs(const std::vector<CAMERA_DEF> &defs, std::string *error = nullptr);
BYTES writecamphases(const CAMERA_PHASES &phases, int32_t ndefs, std::string *error = nullptr);
// Exactly 56 records: record s the opening camera of park s, record s + 28
// the zone-9 camera of park s.
BYTES writescorecams(const std::vector<CAMERA_REC> &cams, std::string *error = nullptr);
