#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace plat {

namespace {
std::unique_ptr<IMessageService>& current()
{
    static std::unique_ptr<IMessageService> service = std::make_unique<RecordingMessageService>();
    return service;
}

QString titleOr(const QString& title, const char* fallback)
{
    return title.isEmpty() ? QString::fromUtf8(fallback) : title;
}

QWidget* parentWindow()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
}
}

IMessageService& messages() { return *current(); }

std::unique_ptr<IMessageService> setMessageService(std::unique_ptr<IMessageService> service)
{
    std::unique_ptr<IMessageService> previous = std::move(current());
    current() = std::move(service);
    return previous;
}

void QtMessageService::warning(const QString& text, const QString& title)
{
    QMessageBox::warning(parentWindow(), titleOr(title, "Atenção"), text, QMessageBox::Ok);
}

void QtMessageService::information(const QString& text, const QString& title)
{
    QMessageBox::information(parentWindow(), titleOr(title, "Informação"), text, QMessageBox::Ok);
}

void QtMessageService::error(const QString& text, const QString& title)
{
    QMessageBox::critical(parentWindow(), titleOr(title, "Erro"), text, QMessageBox::Ok);
}

bool QtMessageService::confirm(const QString& text, const QString& title)
{
    return QMessageBox::question(parentWindow(), titleOr(title, "Confirmação"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void RecordingMessageService::warning(const QString& text, const QString& title)
{
    m_entries.append({MessageKind::Warning, title, text});
}

void RecordingMessageService::information(const QString& text, const QString& title)
{
    m_entries.append({MessageKind::Information, title, text});
}

void RecordingMessageService::error(const QString& text, const QString& title)
{
    m_entries.append({MessageKind::Error, title, text});
}

bool RecordingMessageService::confirm(const QString& text, const QString& title)
{
    m_entries.append({MessageKind::Confirmation, title, text});
    if (m_answers.empty())
        return m_defaultAnswer;
    bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QStringList RecordingMessageService::texts() const
{
    QStringList list;
    for (const auto& e : m_entries)
        list << e.text;
    return list;
}

ScopedRecordingMessages::ScopedRecordingMessages()
{
    auto service = std::make_unique<RecordingMessageService>();
    m_service = service.get();
    m_previous = setMessageService(std::move(service));
}

ScopedRecordingMessages::~ScopedRecordingMessages()
{
    setMessageService(std::move(m_previous));
}

}  // namespace plat
