#pragma once
// The quick preview: a small always-on-top thumbnail of the picture under the pointer.
// Pictures are decoded on a worker thread, so that moving the pointer across a folder of
// large pictures never stalls the panels; only the latest request is shown.

#include <QImage>
#include <QThreadPool>
#include <QWidget>

#include <atomic>

class Quick : public QWidget {
    Q_OBJECT
public:
    explicit Quick(QWidget* owner = nullptr);
    ~Quick() override;

    // Decodes path (a classic path) and shows it 16 pixels right of and below pointer.
    void preview(const QString& path, QPoint pointer);
    // Hides it, dropping a decode still under way.
    void dismiss();
    // Waits until the last requested decode has been shown or dropped (for tests).
    bool waitForIdle(int ms);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    void decoded(int generation, QImage image, bool bitmap, QPoint pointer);

    QThreadPool pool_;
    std::atomic<int> generation_{0};
    int shown_ = 0;
    QImage image_;
    bool bitmap_ = false;
};
