#pragma once
// The please-wait notice of a long copy, move or delete. It shows the busy pointer, adds
// how far the work has got (entries and bytes) at most every 100 ms, and lets the main
// window repaint meanwhile. Copies made by the platform report through its progress hook
// while a notice is up.

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

struct VnState;

class WorkNotice {
public:
    WorkNotice(VnState& st, const QString& text);
    ~WorkNotice();
    WorkNotice(const WorkNotice&) = delete;
    WorkNotice& operator=(const WorkNotice&) = delete;

    // The notice goes; progress is still counted but no longer shown.
    void close();
    // Brings the notice to the front again after a question.
    void toFront();
    // Adds to what is done; the notice and the window catch up when 100 ms have passed.
    void advance(std::int64_t entries, std::int64_t bytes);

    // The notice up on this thread, nullptr when none.
    static WorkNotice* current();
    // That notice, if any, to the front again after a question.
    static void currentToFront();

private:
    QString text() const;

    VnState& st_;
    QString text_;
    bool open_ = true;
    std::int64_t entries_ = 0;
    std::int64_t bytes_ = 0;
    QElapsedTimer sinceShown_;
    WorkNotice* outer_;
};

// Counts one removed entry towards the notice up, if any.
void CountRemoved(std::int64_t entries = 1);
