/*
 * Plays the scripted Ui. Each box or dialog method records its latest arguments and goes through
 * take. take asks OpenDialogs whether a box may show, matches the front of the queue in
 * takeExpected, runs any whileOpen action, and reports whether the box was closed from outside.
 * Expectations are used up in the order they were queued, and the destructor fails the test for
 * each one left.
 */
#include "support/FakeUi.h"

#include <gtest/gtest.h>

namespace ombrel::test {
namespace {

// Used only in failure messages; "?" covers a value outside the enum.
const char* kindName(FakeUi::Kind kind) {
    switch (kind) {
    case FakeUi::Kind::Information:
        return "information";
    case FakeUi::Kind::Critical:
        return "critical";
    case FakeUi::Kind::Question:
        return "question";
    case FakeUi::Kind::OpenFile:
        return "open-file dialog";
    case FakeUi::Kind::SaveFile:
        return "save-file dialog";
    case FakeUi::Kind::Folder:
        return "folder dialog";
    }
    return "?";
}

} // namespace

FakeUi::~FakeUi() {
    for (const Expected& left : queue_) {
        ADD_FAILURE() << "expected " << kindName(left.kind)
                      << " was never shown: " << left.text.toStdString();
    }
}

void FakeUi::expectInformation(const QString& textPart) {
    queue_.push_back({Kind::Information, textPart});
}
void FakeUi::expectCritical(const QString& textPart) {
    queue_.push_back({Kind::Critical, textPart});
}
void FakeUi::expectQuestion(const QString& textPart, Answer answer) {
    queue_.push_back({Kind::Question, textPart, answer});
}
void FakeUi::expectSaveFile(const QString& path) {
    queue_.push_back({Kind::SaveFile, path});
}
void FakeUi::expectOpenFile(const QString& path) {
    queue_.push_back({Kind::OpenFile, path});
}
void FakeUi::expectFolder(const QString& folder) {
    queue_.push_back({Kind::Folder, folder});
}
// The action attaches to queue_.back(), so whileOpen must come right after the expect call it
// belongs to.
void FakeUi::whileOpen(std::function<void()> action) {
    if (queue_.empty()) {
        ADD_FAILURE() << "whileOpen without a queued box";
        return;
    }
    queue_.back().whileOpen = std::move(action);
}

bool FakeUi::take(Kind kind, const QString& title, const QString& text, Expected* out) {
    // wait stays in scope until take returns, so the whileOpen action runs and cancelled() is read
    // while this box counts as open.
    OpenDialogs::Wait wait(dialogs(), nullptr);
    if (!wait.mayShow()) {
        // A withheld box is recorded, but the queue is left untouched.
        withheld_ << title + QStringLiteral(" | ") + text;
        return false;
    }
    if (!takeExpected(kind, title, text, out)) {
        return false;
    }
    if (out->whileOpen) {
        out->whileOpen();
    }
    return !wait.cancelled();
}

bool FakeUi::takeExpected(Kind kind, const QString& title, const QString& text, Expected* out) {
    // The box is recorded before any check, so even an unexpected or mismatched box shows up in
    // shown().
    shown_ << title + QStringLiteral(" | ") + text;
    lastTitle_ = title;
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << text.toStdString();
        return false;
    }
    const Expected next = queue_.front();
    // The expectation is popped before the kind check, so a mismatch uses it up and the destructor
    // does not report it a second time.
    queue_.pop_front();
    if (next.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(next.kind) << " but got " << kindName(kind) << ": "
                      << text.toStdString();
        return false;
    }
    // Dialogs skip the text match: their expectation holds the path to return, and take passes
    // them an empty text.
    const bool isDialog = kind == Kind::OpenFile || kind == Kind::SaveFile || kind == Kind::Folder;
    if (!isDialog && !text.contains(next.text)) {
        ADD_FAILURE() << kindName(kind) << " text \"" << text.toStdString() << "\" lacks \""
                      << next.text.toStdString() << "\"";
        return false;
    }
    *out = next;
    return true;
}

void FakeUi::information(const QString& title, const QString& text) {
    Expected e;
    take(Kind::Information, title, text, &e);
}

void FakeUi::critical(const QString& title, const QString& text) {
    Expected e;
    take(Kind::Critical, title, text, &e);
}

Answer FakeUi::question(const QString& title, const QString& text, Buttons buttons, Answer defaultAnswer) {
    lastButtons_ = buttons;
    lastDefaultAnswer_ = defaultAnswer;
    Expected e;
    // When take fails (withheld, closed from outside or mismatched), the question answers Cancel
    // instead of the queued answer.
    return take(Kind::Question, title, text, &e) ? e.answer : Answer::Cancel;
}

QString FakeUi::openFile(const QString& title, const QString& folder, const QString&) {
    lastDialogFolder_ = folder;
    Expected e;
    // A failed take gives the empty path, the same as a cancelled dialog.
    return take(Kind::OpenFile, title, QString(), &e) ? e.text : QString();
}

QString FakeUi::saveFile(const QString& title, const QString& folder, const QString& filter) {
    lastDialogFolder_ = folder;
    lastDialogFilter_ = filter;
    Expected e;
    return take(Kind::SaveFile, title, QString(), &e) ? e.text : QString();
}

QString FakeUi::chooseFolder(const QString& title, const QString& folder) {
    lastDialogFolder_ = folder;
    Expected e;
    return take(Kind::Folder, title, QString(), &e) ? e.text : QString();
}

} // namespace ombrel::test
