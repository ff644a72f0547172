/*
 * Loads Qt's Brazilian Portuguese texts and swaps them in for those installed earlier.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace plat {

bool installQtTranslations(const QString& folder)
{
    const QString pasta = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Kept for the whole process: the application reads it on every text.
    static QTranslator* traducao = nullptr;
    // Loaded into a new translator first, so a failed load leaves the one in use untouched. The
    // old one is removed from the application before it is deleted.
    auto nova = std::make_unique<QTranslator>();
    if (!nova->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), pasta))
        return false;
    if (traducao) {
        QCoreApplication::removeTranslator(traducao);
        delete traducao;
    }
    traducao = nova.release();
    QCoreApplication::installTranslator(traducao);
    return true;
}

}  // namespace plat
