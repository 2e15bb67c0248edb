// TPanel: a plain panel with the classic frame of bevels and border, the base of the
// scrolling text panel and the logo panel of the About box.
//
// Drawn from the outside in: an optional sunken window edge (BorderStyle bsSingle, 2 pixels,
// outside the client rectangle), then inside the client rectangle the outer bevel, a ring of
// BorderWidth pixels in Color and the inner bevel, then the interior in Color.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace tabrosa {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* parent = nullptr);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // The panel's background; also what the system's own background erasing shows.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // Kept for callers that name their panels; the panel never draws it.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption) { caption_ = caption; }

  // The panel without its window edge, in the panel's coordinates.
  QRect ClientRect() const;
  // The client rectangle less the bevels and the border ring: where children belong.
  QRect InteriorRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The window edge, drawn outside the client rectangle.
  void DrawWindowEdge(QPainter& painter) const;
  // Draws bevels and border ring into `rect`, shrinking it by each ring's width.
  void DrawFrameRings(QPainter& painter, QRect& rect) const;

 private:
  int WindowEdgeWidth() const;

  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
  QColor color_;
  QString caption_;
};

}  // namespace tabrosa
