// maptri.h - a shape mapped onto a triangle or a quadrilateral of the
// current window by affine mapping, with the remapped, shaded and keyed
// pixel rule (8-bit windows).
#pragma once
#include "cmn/shape.h"

#include <cstdint>

// source: three points (x, y) of pixel coordinates in the shape;
// destination: three points of window coordinates. The shape must have the
// window's type and the window 8 bits per pixel.
void maptriangle(const SHAPE_HEADER *shape, const int32_t *source, const int32_t *destination);
// quad: four window points P0..P3 that receive the shape's top-left,
// top-right, bottom-right and bottom-left corners (one pixel inside its
// border). The shape is converted to the window's type first.
void mapshapetris(const SHAPE_HEADER *shape, const int32_t *quad);
