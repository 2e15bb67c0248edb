/*
 * Paints a framed panel by shrinking one rectangle from the outside in: each step draws its ring
 * and leaves the smaller rectangle to the next, and the last fill takes what remains. ClientRect
 * and InteriorRect compute the same insets without painting, so the two paths must change
 * together. The setters store a value and ask for a repaint; they do not move children that were
 * placed from an earlier InteriorRect.
 */
#include "ui/panel.h"

#include <algorithm>
#include <utility>

#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>

namespace tabrosa {
namespace {

// Has to match the thickness that qDrawWinPanel draws, or the client area would overlap the edge
// or leave a gap.
constexpr int kWindowEdgeWidth = 2;

// One bevel of `width` rings: top and left edges light, bottom and right dark, the other way
// round when lowered.
void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette) {
  if (cut == TBevelCut::bvNone) return;
  QColor topLeft = palette.color(QPalette::Light);
  QColor bottomRight = palette.color(QPalette::Dark);
  // bvSpace is not told apart from bvRaised here: it takes the same colours and the same room.
  if (cut == TBevelCut::bvLowered) std::swap(topLeft, bottomRight);
  for (int ring = 0; ring < width && rect.width() > 0 && rect.height() > 0; ++ring) {
    // The light strips stop one pixel short, so the top right and bottom left corners are dark on
    // a raised bevel: in a 10 by 10 rectangle the top strip covers x 0 to 8 and the right one x 9.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    rect.adjust(1, 1, -1, -1);
  }
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
  SetColor(palette().color(QPalette::Window));
}

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  update();
}

void TPanel::SetBevelWidth(int width) {
  bevelWidth_ = std::max(1, width);
  update();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = std::max(0, width);
  update();
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  update();
}

void TPanel::SetColor(const QColor& color) {
  color_ = color;
  // The palette gets the colour too, so the automatic background fill agrees with what paintEvent
  // draws.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
  setAutoFillBackground(true);
  update();
}

int TPanel::WindowEdgeWidth() const {
  return borderStyle_ == TBorderStyle::bsSingle ? kWindowEdgeWidth : 0;
}

QRect TPanel::ClientRect() const {
  const int edge = WindowEdgeWidth();
  return rect().adjusted(edge, edge, -edge, -edge);
}

QRect TPanel::InteriorRect() const {
  QRect interior = ClientRect();
  const auto bevel = [this](TBevelCut cut) { return cut == TBevelCut::bvNone ? 0 : bevelWidth_; };
  // A bevel of bvNone takes no room whatever the bevel width. A 301 by 121 panel with a single
  // border, an outer bevel of width 1 and nothing else loses 2 + 1 pixels per side, leaving 295 by
  // 115 at (3, 3).
  const int inset = bevel(bevelOuter_) + borderWidth_ + bevel(bevelInner_);
  return interior.adjusted(inset, inset, -inset, -inset);
}

void TPanel::DrawWindowEdge(QPainter& painter) const {
  if (borderStyle_ == TBorderStyle::bsSingle) {
    qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
  }
}

void TPanel::DrawFrameRings(QPainter& painter, QRect& rect) const {
  DrawBevel(painter, rect, bevelOuter_, bevelWidth_, palette());
  // Stops early once the rectangle is used up, so a border wider than the panel does no harm.
  for (int ring = 0; ring < borderWidth_ && rect.width() > 0 && rect.height() > 0; ++ring) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color_);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color_);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color_);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color_);
    rect.adjust(1, 1, -1, -1);
  }
  DrawBevel(painter, rect, bevelInner_, bevelWidth_, palette());
}

void TPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  DrawWindowEdge(painter);
  QRect rect = ClientRect();
  DrawFrameRings(painter, rect);
  painter.fillRect(rect, color_);
}

}  // namespace tabrosa
