#pragma once
// The please-wait notice of a copy, move or delete, on the window's thread: up with the
// busy pointer while a file job runs (the window side adds the job's progress and its
// Cancel), brought to the front again after each question, gone when the job has ended.

#include <QString>

class UiPort;

class WorkNotice {
public:
    WorkNotice(UiPort& ui, const QString& text);
    ~WorkNotice();
    WorkNotice(const WorkNotice&) = delete;
    WorkNotice& operator=(const WorkNotice&) = delete;

    // The notice goes.
    void close();
    // Brings the notice to the front again after a question.
    void toFront();

    // The notice up on this thread, nullptr when none.
    static WorkNotice* current();

private:
    UiPort& ui_;
    QString text_;
    bool open_ = true;
    WorkNotice* outer_;
};
