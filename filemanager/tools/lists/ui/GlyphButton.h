#pragma once
// A push button that shows one symbol-font glyph (Wingdings ticks, crosses, arrows and the
// OK hand; Marlett triangles) drawn as the shape it stands for, so it looks right where
// those fonts are not installed. Enabled, it may carry a face picture behind the glyph.

#include <QPixmap>
#include <QPushButton>

class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    enum Glyph { Tick, Cross, ArrowUp, ArrowDown, OkHand, TriangleUp, TriangleDown };
    GlyphButton(Glyph glyph, const QString& toolTip, QWidget* parent = nullptr);
    Glyph glyph() const { return glyph_; }
    // The picture behind the glyph while enabled; none when disabled.
    void setFace(const QPixmap& face);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Glyph glyph_;
    QPixmap face_;
};
