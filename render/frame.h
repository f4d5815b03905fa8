// frame.h - the frame render: one frame of the match composed into the view
// window (camera, transforms, the static background cached while the view
// stands still, sprites, fireworks, insets, name plates and the overlay).
#pragma once
#include <cstdint>

constexpr int32_t STATICNEAR = 100; // polygons and chalk lines nearer are dropped

// Once a frame by every on-field loop; PresentFrame follows.
void RenderFrame();
// The camera's view applied to the stadium's vertices ("xlate", "final"),
// the chalk-line points and the sprites.
void TransformScene();
// Once per loaded model: the stadium polygons far to near from the camera
// of the first frame.
void SortStadiumPolys();
void DrawSkyAndGround();
void DrawFieldPolys();
// Drawing class 0..4 of the stadium polygons, far to near.
void DrawStadiumClass(int32_t drawclass);
// The static background into the current window.
void DrawStaticBackground();
// A flat stadium polygon's colour by its plane's first coefficient a:
// 230 + ((a / 256) and 7).
int32_t FlatStandColour(int32_t a);
// The moving-view rule: the detail reductions apply now (the options panel
// is open, "Details Always Off" is chosen, or the background is not cached).
int32_t DetailReduced();

// The diamond inset is switched off.
extern int32_t diamondoff;
