#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Every message box and common dialog of the program goes through this one
// seam. The real implementation shows Qt dialogs; tests install a scripted one
// that records each request and returns queued answers.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title; // empty: the caption shows the program's name
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0; // 0 = first button, 1 = second, 2 = third
};

struct FileDialogRequest {
    QString title;
    QString folder;
    QStringList filters; // "Description (*.ext)"
    bool save = false;
};

class Messages {
public:
    virtual ~Messages() = default;

    virtual MsgResult show(const MessageRequest& request) = 0;
    // A one-line text input (the answer-code and password prompts); nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title, bool password) = 0;
    // The system colour choice; the colour is &H00BBGGRR. nullopt when cancelled.
    virtual std::optional<int> chooseColor(int initial) = 0;
    // File open or save dialog; nullopt when cancelled.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
};

// The process-wide seam. Start-up installs the real implementation; tests
// install a scripted one.
Messages& messages();
void setMessages(Messages* implementation);

// VB-style shorthand: MsgBox(text, buttons, icon, title).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString());

// How many boxes MsgBox has shown so far: tells whether anything was shown
// after a given moment, such as a failure that must reach the user once.
int MessageBoxesShown();
