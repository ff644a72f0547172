#pragma once
// The message service: every user message of every layer goes through it.
// The program installs the Qt implementation; tests install the recording one.
#include <QList>
#include <QString>
#include <deque>
#include <memory>

namespace plat {

enum class MessageKind { Warning, Information, Error, Confirmation };

class IMessageService {
public:
    virtual ~IMessageService() = default;
    // Warning box with an OK button.
    virtual void warning(const QString& text, const QString& title = QString()) = 0;
    virtual void information(const QString& text, const QString& title = QString()) = 0;
    virtual void error(const QString& text, const QString& title = QString()) = 0;
    // Yes/No box with a question icon, the second button (No) as default.
    virtual bool confirm(const QString& text, const QString& title = QStringLiteral("Confirmação")) = 0;
};

// The service in use. Until one is installed, a recording service that
// answers "No" to confirmations serves (no window is ever opened by default).
IMessageService& messages();
// Installs a service; the previous one is returned to the caller.
std::unique_ptr<IMessageService> setMessageService(std::unique_ptr<IMessageService> service);

// Qt message boxes.
class QtMessageService : public IMessageService {
public:
    void warning(const QString& text, const QString& title) override;
    void information(const QString& text, const QString& title) override;
    void error(const QString& text, const QString& title) override;
    bool confirm(const QString& text, const QString& title) override;
};

// Records every message; confirmations take queued answers (default answer otherwise).
class RecordingMessageService : public IMessageService {
public:
    struct Entry {
        MessageKind kind;
        QString title;
        QString text;
    };

    void warning(const QString& text, const QString& title) override;
    void information(const QString& text, const QString& title) override;
    void error(const QString& text, const QString& title) override;
    bool confirm(const QString& text, const QString& title) override;

    void queueAnswer(bool yes) { m_answers.push_back(yes); }
    void setDefaultAnswer(bool yes) { m_defaultAnswer = yes; }
    const QList<Entry>& entries() const { return m_entries; }
    QStringList texts() const;
    QString lastText() const { return m_entries.isEmpty() ? QString() : m_entries.last().text; }
    void clear() { m_entries.clear(); m_answers.clear(); }

private:
    QList<Entry> m_entries;
    std::deque<bool> m_answers;
    bool m_defaultAnswer = false;
};

// Installs a recording service for the lifetime of the object (tests).
class ScopedRecordingMessages {
public:
    ScopedRecordingMessages();
    ~ScopedRecordingMessages();
    RecordingMessageService& operator*() { return *m_service; }
    RecordingMessageService* operator->() { return m_service; }

private:
    RecordingMessageService* m_service;
    std::unique_ptr<IMessageService> m_previous;
};

}  // namespace plat
