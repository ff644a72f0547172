/*
 * Routes messages and yes/no questions through one replaceable service for the whole process.
 * messages() hands out the current service, which starts as a recording one, so no box opens until
 * another service is installed. The Qt service shows modal boxes through show(), while the
 * recording one stores each message and answers questions from a queue. ScopedRecordingMessages
 * swaps in a recorder and puts the previous service back when it ends.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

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

// Without a QApplication there is no active window to ask for, so the box gets no parent.
QWidget* parentWindow()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
}

// The most lines a box shows in its text; a longer text shows its first
// lines and the count of the others, the whole text going to the box's
// scrollable details, so that the box and its buttons fit a small screen.
constexpr int MaxLines = 18;
constexpr int MaxLineLength = 160;

QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parentWindow());
    box.setDefaultButton(defaultButton);
    // "\r\n" comes first in the pattern so that a Windows line end counts as one break, not two.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    const bool longLines = std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.size() > MaxLineLength; });
    if (lines.size() > MaxLines || longLines) {
        // Negative or zero when only a long line caused the shortening: 5 lines give -13, so the
        // summary points to the full text instead of counting lines. With 20 lines it reports 2.
        const int hidden = static_cast<int>(lines.size()) - MaxLines;
        QStringList shown = lines.mid(0, MaxLines);
        for (QString& l : shown)
            if (l.size() > MaxLineLength)
                l = l.left(MaxLineLength) + QStringLiteral("...");
        QString summary = shown.join(QLatin1Char('\n'));
        summary += hidden > 0 ? QStringLiteral("\n\n(e mais %1 linha(s): veja \"Mostrar detalhes...\")").arg(hidden)
                              : QStringLiteral("\n\n(texto completo em \"Mostrar detalhes...\")");
        box.setText(summary);
        box.setDetailedText(text);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
}

// The reference is valid only while that service stays alive; replacing the service and dropping
// the old one leaves it dangling.
IMessageService& messages() { return *current(); }

// The caller receives ownership of the old service and must keep it to restore it later. The new
// one must not be null, because messages() dereferences it unchecked.
std::unique_ptr<IMessageService> setMessageService(std::unique_ptr<IMessageService> service)
{
    std::unique_ptr<IMessageService> previous = std::move(current());
    current() = std::move(service);
    return previous;
}

void QtMessageService::warning(const QString& text, const QString& title)
{
    show(QMessageBox::Warning, titleOr(title, "Atenção"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageService::information(const QString& text, const QString& title)
{
    show(QMessageBox::Information, titleOr(title, "Informação"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageService::error(const QString& text, const QString& title)
{
    show(QMessageBox::Critical, titleOr(title, "Erro"), text, QMessageBox::Ok, QMessageBox::Ok);
}

// No is the default button, so pressing Enter at once does not confirm.
bool QtMessageService::confirm(const QString& text, const QString& title)
{
    return show(QMessageBox::Question, titleOr(title, "Confirmação"), text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

// The title is stored as given; an empty one stays empty, without the fallback the Qt service
// uses.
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
    // Queued answers are used up in order, one per question; once they run out, the default answer
    // applies to every further question.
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
    // The raw pointer is taken before ownership moves to the global slot, and is good only while
    // the recorder stays installed.
    m_service = service.get();
    m_previous = setMessageService(std::move(service));
}

ScopedRecordingMessages::~ScopedRecordingMessages()
{
    // The returned recorder is discarded and so destroyed here, with its entries. Nested scopes
    // must end in reverse order, or an outer one would restore the wrong service.
    setMessageService(std::move(m_previous));
}

}  // namespace plat
