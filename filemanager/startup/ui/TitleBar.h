#pragma once
// The main window's own title bar: a gradient strip with the clock, the alarm bell, the
// centred bold title and four small picture buttons (refresh, minimise, maximise or
// restore, close). It reports presses, drags and double clicks; the window acts on them.

#include <QColor>
#include <QWidget>

class QLabel;

// A 16 x 14 picture button of the title bar; its pictures are drawn, not loaded.
class TitleButton : public QWidget {
    Q_OBJECT
public:
    enum Kind { Refresh, Minimize, Maximize, Restore, Close };
    TitleButton(Kind kind, QWidget* parent);
    void setKind(Kind kind);
    Kind kind() const { return kind_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Kind kind_;
    bool down_ = false;
};

class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(QWidget* parent);
    // Top colour; the bottom is each component's distance from 70. No gradient: plain.
    void setColours(QColor top, bool gradient);
    QLabel* clock() const { return clock_; }
    QLabel* title() const { return title_; }
    QWidget* alarmBell() const { return bell_; }
    TitleButton* butFresh() const { return fresh_; }
    TitleButton* butMin() const { return min_; }
    TitleButton* butMax() const { return max_; }
    TitleButton* butXit() const { return xit_; }

signals:
    void dragStarted(QPoint globalPos);
    void dragMoved(QPoint globalPos);
    void dragEnded(QPoint globalPos);
    void doubleClicked();
    // A right-button press and a double click on the clock.
    void clockMenuRequested();
    void clockDoubleClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QColor top_, bottom_;
    bool gradient_ = true;
    QLabel* clock_;
    QLabel* title_;
    QWidget* bell_;
    TitleButton *fresh_, *min_, *max_, *xit_;
};
