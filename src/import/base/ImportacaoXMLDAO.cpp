/*
 * Runs the importers' write tasks and turns a raised exception into a false or -1 answer that the
 * caller reports as a line. passoGravar builds the steps that writers hand to fExecutar, while the
 * union writer issues its own statements.
 */
#include "ImportacaoXMLDAO.h"

#include "platform/db/Query.h"

bool TImportacaoXMLDAO::fExecutar(const std::vector<payroll::WriteTask>& tarefas) const
{
    try {
        payroll::executar(*this, tarefas);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

payroll::WriteStep passoGravar(const payroll::RecordMeta& meta, const QList<payroll::ColumnWrite>& colunas)
{
    QList<payroll::KeyFrom> chaves;
    // Each key column is paired with itself because the record being written holds its own key.
    for (const QString& chave : meta.keyColumns) {
        const QByteArray nome = chave.toLatin1();
        chaves << payroll::KeyFrom(nome.constData(), nome.constData());
    }
    return payroll::WriteStep{payroll::StepKind::UpdateOrInsert, &meta, chaves, colunas};
}

int TImportacaoXMLSindDAO::Importar(const QString& cCnpjSindicato) const
{
    try {
        auto busca = CriarQuery(QStringLiteral("Select First 1 Codig_Sind From TabFpSind Where Nocgc_Sind = :CNPJ"));
        busca->param(QStringLiteral("CNPJ")).setString(cCnpjSindicato);
        busca->open();
        if (!busca->eof())
            return busca->field(0).asInteger();
        auto maior = CriarQuery(QStringLiteral("Select Max(Codig_Sind) From TabFpSind"));
        maior->open();
        // Max over an empty table is NULL and counts as 0, so the first union gets code 1; with 41
        // as the highest code, the next gets 42.
        const int codigo = (maior->field(0).isNull() ? 0 : maior->field(0).asInteger()) + 1;
        auto insere = CriarQuery(QStringLiteral(
            "Insert Into TabFpSind (Codig_Sind, Descr_Sind, Nocgc_Sind) Values (:CODIGO, :DESCR, :CNPJ)"));
        insere->param(QStringLiteral("CODIGO")).setInteger(codigo);
        insere->param(QStringLiteral("DESCR")).setString(cCnpjSindicato);
        insere->param(QStringLiteral("CNPJ")).setString(cCnpjSindicato);
        insere->exec();
        return codigo;
    } catch (const std::exception&) {
        return -1;
    }
}
