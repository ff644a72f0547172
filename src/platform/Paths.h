#pragma once
// The base folder (where the program keeps its logs, documents and schemas;
// by default the executable's folder) and the folder names
// under it. Separators are always "/"; folder names keep their one spelling.
#include <QString>

namespace plat {

namespace folders {
inline constexpr const char* InternalLog = "Log_Interno";
inline constexpr const char* Documents = "docs";
inline constexpr const char* SchemasOfficial = "Schemas_eSocial/Oficial";
inline constexpr const char* SchemasRestricted = "Schemas_eSocial/Restrita";
inline constexpr const char* Translation = "Traducao";
inline constexpr const char* Certificates = "Certificados";
}

class Paths {
public:
    // The base folder with a trailing "/". It is the executable's folder unless
    // ESOCIAL_BASE_DIR or setBaseFolder names another.
    static QString baseFolder();
    static void setBaseFolder(const QString& folder);
    static void resetBaseFolder();
    // baseFolder() + relative, with "/" separators.
    static QString under(const QString& relative);
    // A folder path always with one trailing "/".
    static QString withTrailingSlash(const QString& folder);
};

}  // namespace plat
