#pragma once
// The quick preview: a small always-on-top thumbnail of the picture under the pointer.
// Pictures are decoded by a job of their own, so that moving the pointer across a folder
// of large pictures never stalls the panels; one decode at a time, and of the requests
// made meanwhile only the latest runs next and is shown. A decode that does not end is
// left behind, never waited for.

#include "platform/Job.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <optional>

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
    struct Request {
        QByteArray host;
        QPoint pointer;
        std::uint64_t generation;
    };
    void run(const Request& r);
    void ended();
    void decoded(std::uint64_t generation, QImage image, bool bitmap, QPoint pointer);

    platform::JobWatcher decoder_;
    QElapsedTimer running_;
    std::optional<Request> next_;
    platform::Generations generation_;
    std::uint64_t shown_ = 0;
    QImage image_;
    bool bitmap_ = false;
};
