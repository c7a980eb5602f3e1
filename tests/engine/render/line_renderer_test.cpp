// Lines: a round corner fills the wedge the two segments leave open on the outer side, and the
// mesh a line keeps between frames follows its object and is rebuilt when its points change.

#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace ink {
namespace {

constexpr Color kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1};

class LineMesh : public test::RenderTest {
 protected:
  LineRenderer* Corner(int cornerVertices) {
    auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}});  // right, then up: a left turn
    line->SetWidth(2);
    line->colorGradient = Gradient(kGreen);
    line->numCornerVertices = cornerVertices;
    return line;
  }
};

TEST_F(LineMesh, ARoundCornerFillsTheOuterWedgeOnly) {
  LineRenderer* line = Corner(0);
  Frames(1);
  test::ExpectColor(At({0.6f, -0.6f}), kBlack);  // the outer corner, open without vertices
  line->numCornerVertices = 4;
  Frames(1);
  test::ExpectColor(At({0.6f, -0.6f}), kGreen);
  test::ExpectColor(At({0.9f, -0.9f}), kBlack);  // round: the square's tip stays open
  test::ExpectColor(At({-0.5f, 0.5f}), kGreen);  // the inner side, covered by the segments
}

TEST_F(LineMesh, TheKeptMeshFollowsItsObjectAndAChangedPointRebuildsIt) {
  LineRenderer* line = Corner(4);
  line->useWorldSpace = false;
  Frames(1);
  test::ExpectColor(At({-2, 0}), kGreen);
  line->Object().SetPosition({0, -3});
  Frames(1);
  test::ExpectColor(At({-2, 0}), kBlack);
  test::ExpectColor(At({-2, -3}), kGreen);
  line->SetPosition(0, {-3, 2, 0});  // the first segment now comes down from the upper left
  Frames(1);
  test::ExpectColor(At({-2, -3}), kBlack);
  test::ExpectColor(At({-3, -1}), kGreen);
}

}  // namespace
}  // namespace ink
