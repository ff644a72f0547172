/*
 * Holds the table of fields that each analysis code requires and hands it out in several shapes.
 * montarRegras() names the conditions first and then lists one row per code and field.
 * fTodasRegrasAnalise() builds that table on first use, fRegrasAnalise() groups copies of its rows
 * by code, and the TAnalisadorArray functions derive a count and parallel lists from one group.
 * The shared tables are read-only once built, so a new row reaches all of these without further
 * edits. The list of codes is kept separately, so a new code needs an entry there as well as rows
 * here.
 */
#include "forms/analisador/RegrasAnalise.h"

#include <QHash>

namespace {

using T = TTipoCampo;
using C = TCondicao;

// The categories of workers without employment bond.
const QList<int> CategoriasSemVinculo{201, 202, 305, 308, 401, 410, 701, 711, 712, 721, 722, 723, 731,
                                      734, 738, 741, 751, 761, 771, 781, 901, 902, 903, 904, 905};

// Row order matters: it is kept within each code and sets the positions in the lists
// TAnalisadorArray returns. A row of kind Especial has a made-up column name that only labels it;
// the real columns stand in its last list, as NOCGC_LOCA, NOCNO_LOCA and CAEPF_LOCA do for
// NOCGC_NOCNO_CAEPF_LOCA. For the other kinds that list is empty and the name is the column
// itself. Conditions used by a code must test columns that belong to the same record as the field,
// so a new condition may need a column added to that code's query.
std::vector<TRegraAnalise> montarRegras()
{
    // For fields due in every record. A column that triggers other rows often has an unconditional
    // row of its own, as CLTRI_EMP2 has, so leaving the trigger empty is still reported even
    // though the rows depending on it stay quiet.
    const C sempre = C::sempre();
    // Employer: the tax-class-80 exemption data.
    const C cClasse80 = C::inteiroEm("CLTRI_EMP2", {80});
    // Work places.
    const C cCaepfLocal = C::preenchido("CAEPF_LOCA");
    // A work place is asked for PATRO_LOCA only once its CNO is filled, and for TPCAE_LOCA only
    // once its CAEPF is; one registered by CNPJ alone is asked for neither.
    const C cCnoLocal = C::preenchido("NOCNO_LOCA");
    // The two apprentice conditions overlap on purpose of the values: CONAP_LOCA = 1 asks for both
    // PROAP_LOCA and INTAP_LOCA, 2 asks for INTAP_LOCA alone, and any other value asks for
    // neither.
    const C cAprendizLocal = C::inteiroEm("CONAP_LOCA", {1});
    const C cAprendizIntermLocal = C::inteiroEm("CONAP_LOCA", {1, 2});
    // Head office and branches.
    const C cCaepfEmpresa = C::preenchido("CAEPF_EMP2");
    // The same split as for work places, read from the company's own columns for code 1006. A
    // change to the meaning of the values 1 and 2 has to be made in both pairs.
    const C cAprendizEmpresa = C::inteiroEm("CONAP_EMP2", {1});
    const C cAprendizIntermEmpresa = C::inteiroEm("CONAP_EMP2", {1, 2});
    // Establishment number 0 marks the head office, so only there is CONDF_EMP2 itself required;
    // establishment 1 is not asked for it. The process number PRODF_EMP2 depends on the answer in
    // CONDF_EMP2, not on the establishment number.
    const C cMatriz = C::inteiroAte("ESTAB_EMPR", 0);
    const C cPcdEmpresa = C::inteiroEm("CONDF_EMP2", {1});
    // Lotações.
    const C cLotacaoInscrita = C::inteiroForaDe("TPLOT_LOTA", {1, 10, 21, 24, 90, 91});
    // Type 2 is also outside the exclusion list above, so such a lotação meets both conditions: it
    // needs one of CNPJ, CPF or CNO, and CONTR_LOTA and PROPR_LOTA as well. Type 21 meets neither
    // and is asked only for the unconditional fields.
    const C cLotacaoTipo2 = C::inteiroEm("TPLOT_LOTA", {2});
    // A post is a public post when any of its public-post fields is filled.
    const C cCargoPublico = C::algum({C::preenchido("ACUMU_CARG", T::Integer), C::preenchido("EXCLU_CARG"),
                                      C::preenchido("ESPEC_CARG", T::Integer), C::preenchido("NOLEI_CARG"),
                                      C::preenchido("DTLEI_CARG", T::Date), C::preenchido("STLEI_CARG", T::Integer)});
    // Working hours: the interval columns of a schedule that has intervals.
    const C cIntervalo = C::naoNulo("CODIG_JOR2");
    // Workers.
    const C cNascidoBrasil = C::inteiroEm("PNASC_FUN3", {105});
    // The document conditions work alike: the number makes the document's other details due, and a
    // document without a number is not asked for. A worker with a CNH number but no CTPS number is
    // asked for the state, validity and category of the CNH and for none of the three CTPS
    // details. Codes 2200 and 2300 share these conditions, so a change here affects both.
    const C cCarteira = C::preenchido("NUMCP_FUNC");
    const C cRic = C::preenchido("NORIC_FUN3");
    const C cRg = C::preenchido("NORGF_FUNC");
    const C cRne = C::preenchido("NORNE_FUN3");
    const C cOrgaoClasse = C::preenchido("CLASS_FUN3");
    const C cCnh = C::preenchido("NOCNH_FUN2");
    // 105 is the same country code that cNascidoBrasil tests. 0 is excluded too, so that value
    // does not count as living abroad and bring a second message about the postal code; a missing
    // country is left to the row of PRESI_FUN3.
    const C cResideExterior = C::inteiroForaDe("PRESI_FUN3", {0, 105});
    // Being a foreigner is judged here by a filled DTCHE_FUN3, not by the nationality column
    // PNACI_FUN3.
    const C cEstrangeiro = C::preenchido("DTCHE_FUN3", T::Date);
    // The eSocial labour regime: 1 CLT, 2 statutory.
    const C cClt = C::inteiroEm("REGIM_FUN3", {1});
    // REGIM_FUN3 holds one value, so a 2200 record is asked for the CLT fields or for the
    // statutory ones, not for both. Code 2300 does not use either condition: its DTADM_FUNC is due
    // in every record.
    const C cEstatutario = C::inteiroEm("REGIM_FUN3", {2});
    // Either part is enough: regime 1 requires a union with a CNPJ whatever CONSI_FUNC holds, and
    // regime 2 requires it when CONSI_FUNC is "1" or "3". The row that uses this reads NOCGC_SIND,
    // the union's column, not one of the worker's.
    const C cSindicalizado = C::algum({cClt, C::textoEm("CONSI_FUNC", {"1", "3"})});
    // Category 106 makes six further fields due, from the reason in TEMPO_FUN3 to the replaced
    // worker in SUBST_FUN3.
    const C cTemporario = C::inteiroEm("CATEG_FUN3", {106});
    const C cPrazoDeterminado = C::inteiroEm("CONTR_FUN3", {2});
    // Admission types 2, 3 and 4 ask for the previous employer's CNPJ and the start date of the
    // succession; type 1 asks for neither.
    const C cSucessao = C::inteiroEm("TPADM_FUN3", {2, 3, 4});
    // Applies to code 2300, where either NOPIS_FUNC or INSSF_FUNC is asked for, except in these
    // three categories. Code 2200 has its own row, which requires NOPIS_FUNC in every record.
    const C cPisExigido = C::inteiroForaDe("CATEG_FUN3", {901, 903, 904});
    // This list names the exempt categories, while the two after it name the ones that must fill
    // the field, so a category in none of the lists is asked for URBAN_FUN3 only. Traced through
    // the three: 701 is asked for URBAN_FUN3 alone, 721 for CARGO_FUNC, PRAIS_FUNC and SALAR_FUNC
    // but not URBAN_FUN3, and 201 for URBAN_FUN3 and CARGO_FUNC. A new category therefore has to
    // be weighed against each list.
    const C cNaturezaAtividadeSemVinculo = C::inteiroForaDe("CATEG_FUN3", {721, 722, 305, 771, 901});
    const C cCargoSemVinculo = C::inteiroEm("CATEG_FUN3", {201, 202, 721, 722, 731, 734, 738, 305});
    const C cRemuneracaoSemVinculo = C::inteiroEm("CATEG_FUN3", {721, 722, 305, 306, 301, 302});
    // Category 901 is exempt from the PIS and activity conditions and absent from the post and pay
    // lists; instead it brings in the four internship columns ending in ESTG.
    const C cEstagiario = C::inteiroEm("CATEG_FUN3", {901});
    // Dependants: the CPF from the age of 8.
    const C cDependenteCom8Anos = C::idadeMinima("DTNAS_DEPE", 8);

    // code, column, kind, message (as it stands), required when, "Especial" columns
    return {
        {1000, "NOCPF_EMPR", T::Varchar, "Preencher CPF", sempre, {}},
        {1000, "NOCGC_EMPR", T::Varchar, "Preencher CNPJ", sempre, {}},
        {1000, "RAZAO_EMPR", T::Varchar, "Preencher Razão", sempre, {}},
        {1000, "CLTRI_EMP2", T::Integer, "Preencher Cl Tributária", sempre, {}},
        {1000, "NONAT_EMPR", T::Varchar, "Preencher Natureza Jurídica ", sempre, {}},
        {1000, "COOPE_EMP2", T::Integer1, "Preencher Cooperativa", sempre, {}},
        {1000, "CONST_EMP2", T::Integer1, "Preencher Construtora", sempre, {}},
        {1000, "DARFP_EMP2", T::Integer1, "Preencher Desoneração", sempre, {}},
        {1000, "REGIS_EMP2", T::Integer1, "Preencher Reg. Eletrônico Empregados", sempre, {}},
        {1000, "ISORG_EMP2", T::Varchar, "Preencher Concedido por para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISCER_EMP2", T::Varchar, "Preencher Certificado para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISEMI_EMP2", T::Date, "Preencher Data de Emissão para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISVCT_EMP2", T::Date, "Preencher Data de Vencimento para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISPRO_EMP2", T::Varchar, "Preencher Protocolo Renov. para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISDPR_EMP2", T::Date, "Preencher Data Protocolo para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISDDU_EMP2", T::Date, "Preencher Data DOU para Cl. Tributária 80", cClasse80, {}},
        {1000, "ISNDU_EMP2", T::Integer, "Preencher Página DOU para Cl. Tributária 80", cClasse80, {}},
        {1000, "NOMCT_EMP2", T::Varchar, "Preencher Nome do Contato Responsável", sempre, {}},
        {1000, "CPFCT_EMP2", T::Varchar, "Preencher CPF do Contato Responsável", sempre, {}},
        {1000, "FIXCT_EMP2", T::Varchar, "Preencher Fixo do Contato Responsável", sempre, {}},
        {1000, "CELCT_EMP2", T::Varchar, "Preencher Celular do Contato Responsável", sempre, {}},
        {1000, "EMACT_EMP2", T::Varchar, "Preencher E-mail", sempre, {}},
        {1005, "NOCGC_NOCNO_CAEPF_LOCA", T::Especial, "Preencher o CNPJ, CNO ou CAEPF", sempre, {"NOCGC_LOCA", "NOCNO_LOCA", "CAEPF_LOCA"}},
        {1005, "TPCAE_LOCA", T::Integer, "Preencher tipo de CAEPF", cCaepfLocal, {}},
        {1005, "PATRO_LOCA", T::Integer, "Preencher Contratação Patrocional", cCnoLocal, {}},
        {1005, "REGPT_LOCA", T::Integer1, "Preencher Registro do Ponto", sempre, {}},
        {1005, "CONAP_LOCA", T::Integer1, "Preencher Contratação de Aprendiz", sempre, {}},
        {1005, "PROAP_LOCA", T::Varchar, "Preencher Processo Judicial da Contratação de Aprendiz", cAprendizLocal, {}},
        {1005, "INTAP_LOCA", T::Varchar, "Preencher Por Intermédio De", cAprendizIntermLocal, {}},
        {1006, "TPCAE_EMP2", T::Integer, "Preencher tipo de CAEPF", cCaepfEmpresa, {}},
        {1006, "REGPT_EMP2", T::Integer1, "Preencher Registro do Ponto", sempre, {}},
        {1006, "CONAP_EMP2", T::Integer1, "Preencher Contratação de Aprendiz", sempre, {}},
        {1006, "PROAP_EMP2", T::Varchar, "Preencher Processo Judicial da Contratação de Aprendiz", cAprendizEmpresa, {}},
        {1006, "INTAP_EMP2", T::Varchar, "Preencher Por Intermédio De", cAprendizIntermEmpresa, {}},
        {1006, "CONDF_EMP2", T::Integer1, "Preencher Contratação de PCD", cMatriz, {}},
        {1006, "PRODF_EMP2", T::Varchar, "Preencher Processo Judicial da Contratação de PCD", cPcdEmpresa, {}},
        {1010, "IINSS_EVEN", T::Integer1, "Preencher INSS", sempre, {}},
        {1010, "IFGTS_EVEN", T::Integer1, "Preencher FGTS", sempre, {}},
        {1010, "IIRRF_EVEN", T::Integer1, "Preencher IRRF", sempre, {}},
        {1010, "ISIND_EVEN", T::Integer1, "Preencher Contr.Sindical", sempre, {}},
        {1010, "NATUR_EVEN", T::Integer, "Preencher Natureza", sempre, {}},
        {1020, "TPLOT_LOTA", T::Integer, "Preencher Tipo de Lotação", sempre, {}},
        {1020, "NOCGC_NOCPF_NOCNO_LOTA", T::Especial, "Preencher CNPJ, CPF ou CNO para Tipos diferentes de 01,10,21,24,90,91", cLotacaoInscrita, {"NOCGC_LOTA", "NOCPF_LOTA", "NOCNO_LOTA"}},
        {1020, "CONTR_LOTA", T::Varchar, "Preencher Contrante para Tipo de Lotação 02", cLotacaoTipo2, {}},
        {1020, "PROPR_LOTA", T::Varchar, "Preencher Proprietário CNO para Tipo de Lotação 02", cLotacaoTipo2, {}},
        {1020, "CDFPA_LOTA", T::Varchar, "Preencher Código FPAS", sempre, {}},
        {1020, "CDTER_LOTA", T::Varchar, "Preencher Código Terceiros", sempre, {}},
        {1030, "NOCBO_CARG", T::Varchar, "Preencher Número de CBO", sempre, {}},
        {1030, "ACUMU_CARG", T::Integer, "Preencher Acúmulo Função", cCargoPublico, {}},
        {1030, "EXCLU_CARG", T::Varchar, "Preencher Dedicação Exclusiva", cCargoPublico, {}},
        {1030, "ESPEC_CARG", T::Integer, "Preencher Tempo Especial", cCargoPublico, {}},
        {1030, "NOLEI_CARG", T::Varchar, "Preencher Número da Lei", cCargoPublico, {}},
        {1030, "DTLEI_CARG", T::Date, "Preencher Data da Lei", cCargoPublico, {}},
        {1030, "STLEI_CARG", T::Integer, "Preencher Situação da Lei", cCargoPublico, {}},
        {1040, "NOCBO_CARG", T::Varchar, "Preencher Número de CBO", sempre, {}},
        {1050, "DESCR_JOR1", T::Varchar, "Preencher Descrição", sempre, {}},
        {1050, "ENTRA_JOR1", T::Varchar, "Preencher Entrada", sempre, {}},
        {1050, "SAIDA_JOR1", T::Varchar, "Preencher Saída", sempre, {}},
        {1050, "TEMPO_JOR1", T::Integer, "Preencher Duração", sempre, {}},
        {1050, "FLEXI_JOR1", T::Varchar, "Preencher Flexível", sempre, {}},
        {1050, "INTER_JOR2", T::Integer, "Preencher Tipo de Intervalo", cIntervalo, {}},
        {1050, "TEMPO_JOR2", T::Integer, "Preencher Duração do Intervalo", cIntervalo, {}},
        {1050, "ENTRA_JOR2", T::Varchar, "Preencher Entrada do Intervalo", cIntervalo, {}},
        {1050, "SAIDA_JOR2", T::Varchar, "Preencher Saída do Intervalo", cIntervalo, {}},
        {2200, "NOCPF_FUNC", T::Varchar, "Preencher CPF", sempre, {}},
        {2200, "NOPIS_FUNC", T::Varchar, "Preencher Pis", sempre, {}},
        {2200, "NOMEF_FUNC", T::Varchar, "Preencher Nome", sempre, {}},
        {2200, "SEXOF_FUNC", T::Varchar, "Preencher Sexo", sempre, {}},
        {2200, "RACAF_FUNC", T::Varchar, "Preencher Raça", sempre, {}},
        {2200, "CIVIL_FUNC", T::Varchar, "Preencher Estado Civil", sempre, {}},
        {2200, "GRAUI_FUNC", T::Varchar, "Preencher Grau de Instrução", sempre, {}},
        {2200, "TRAIS_FUNC", T::Varchar, "Preencher Admissão p/ Rais", sempre, {}},
        {2200, "DTNAS_FUNC", T::Date, "Preencher Data de Nascimento", sempre, {}},
        {2200, "LCNAS_FUNC", T::Integer, "Preencher Município do Nascimento para nascidos nos Brasil", cNascidoBrasil, {}},
        {2200, "PNASC_FUN3", T::Integer, "Preencher País", sempre, {}},
        {2200, "PNACI_FUN3", T::Integer, "Preencher Nacionalidade", sempre, {}},
        {2200, "SERCP_FUNC", T::Varchar, "Preencher Série do CTPS", cCarteira, {}},
        {2200, "DTCTP_FUNC", T::Date, "Preencher Emissão do CTPs", cCarteira, {}},
        {2200, "ESTCP_FUNC", T::Varchar, "Preencher UF do CTPS", cCarteira, {}},
        {2200, "ORRIC_FUN3", T::Varchar, "Preencher Órgão do RIC", cRic, {}},
        {2200, "DTRIC_FUN3", T::Date, "Preencher Emissão do RIC", cRic, {}},
        {2200, "ORGRG_FUN2", T::Varchar, "Preencher Órgão do RG", cRg, {}},
        {2200, "ORRNE_FUN3", T::Varchar, "Preencher Órgão do RNE", cRne, {}},
        {2200, "ORCLA_FUN3", T::Varchar, "Preencher Órgão do Órgão de Classe", cOrgaoClasse, {}},
        {2200, "UFCNH_FUN3", T::Varchar, "Preencher UF do CNH", cCnh, {}},
        {2200, "DTCNH_FUN2", T::Date, "Preencher Validade do CNH", cCnh, {}},
        {2200, "CTCNH_FUN2", T::Varchar, "Preencher Categoria do CNH", cCnh, {}},
        {2200, "PRESI_FUN3", T::Integer, "Preencher País do Endereço", sempre, {}},
        {2200, "TPEND_FUNC", T::Varchar, "Preencher Tipo do Endereço", sempre, {}},
        {2200, "ENDER_FUNC", T::Varchar, "Preencher Logradouro do Endereço", sempre, {}},
        {2200, "NUMER_FUNC", T::Varchar, "Preencher Número do Endereço", sempre, {}},
        {2200, "BAIRR_FUNC", T::Varchar, "Preencher Bairro do Endereço", sempre, {}},
        {2200, "NOCEP_FUNC", T::Varchar, "Preencher CEP do Endereço", sempre, {}},
        {2200, "MUNIC_FUNC", T::Integer, "Preencher Munícipio do Endereço", sempre, {}},
        {2200, "POSTA_FUN3", T::Varchar, "Preencher Código Postal para Endereço fora do Brasil", cResideExterior, {}},
        {2200, "CESTR_FUN3", T::Integer, "Preencher Classificação do Trabalhador Estrangeiro", cEstrangeiro, {}},
        {2200, "CBRAS_FUN3", T::Varchar, "Preencher Se Trab. Estrangeiro é Casado(a) c/ Brasileiro(a)", cEstrangeiro, {}},
        {2200, "REGIM_FUN3", T::Integer, "Preencher Regime Trabalho", sempre, {}},
        {2200, "PREVI_FUN3", T::Integer, "Preencher Regime Previdenciário", sempre, {}},
        {2200, "DTADM_FUNC", T::Date, "Preencher Data de Admissão para Regime de Trabalho CLT", cClt, {}},
        {2200, "TPADM_FUN3", T::Integer, "Preencher Tipo de Admissão para Regime de Trabalho CLT", cClt, {}},
        {2200, "INADM_FUN3", T::Integer, "Preencher Indicativo de Admissão para Regime de Trabalho CLT", cClt, {}},
        {2200, "JORNA_FUN3", T::Integer, "Preencher Regime de Jornada para Regime de Trabalho CLT", cClt, {}},
        {2200, "URBAN_FUN3", T::Integer, "Preencher Natureza da Atividade para Regime de Trabalho CLT", cClt, {}},
        {2200, "SINDI_NOCGC_FUNC", T::Especial, "Preencher Sindicato com CNPJ para Regime de Trabalho CLT e/ou Contribuinte do Sindicato", cSindicalizado, {"NOCGC_SIND"}},
        {2200, "TEMPO_FUN3", T::Integer, "Preencher Motivo para Trabalhador Temporário", cTemporario, {}},
        {2200, "FTEMP_FUN3", T::Varchar, "Preencher Descrição do Fato para Trabalhador Temporário", cTemporario, {}},
        {2200, "ITEMP_FUN3", T::Integer, "Preencher Tipo Inclusão para Trabalhador Temporário", cTemporario, {}},
        {2200, "CTEMP_FUN3", T::Varchar, "Preencher Contratante para Trabalhador Temporário", cTemporario, {}},
        {2200, "PTEMP_FUN3", T::Varchar, "Preencher Local da Prestação para Trabalhador Temporário", cTemporario, {}},
        {2200, "SUBST_FUN3", T::Integer, "Preencher Funcionário Substituto para Trabalhador Temporário", cTemporario, {}},
        {2200, "ESTAT_FUN3", T::Integer, "Preencher Tipo de Admissão para Trabalhador Estatuário", cEstatutario, {}},
        {2200, "PROVI_FUN3", T::Integer, "Preencher Provimento para Trabalhador Estatuário", cEstatutario, {}},
        {2200, "NOMEA_FUN3", T::Date, "Preencher Data Nomeação para Trabalhador Estatuário", cEstatutario, {}},
        {2200, "POSSE_FUN3", T::Date, "Preencher Data de Posse para Trabalhador Estatuário", cEstatutario, {}},
        {2200, "EXERC_FUN3", T::Date, "Preencher Início do Exercício para Trabalhador Estatuário", cEstatutario, {}},
        {2200, "CATEG_FUN3", T::Integer, "Preencher Categoria", sempre, {}},
        {2200, "CARGO_FUNC", T::Integer, "Preencher Cargo", sempre, {}},
        {2200, "PRAIS_FUNC", T::Varchar, "Preencher Tipo de Pagamento", sempre, {}},
        {2200, "SALAR_FUNC", T::Numeric, "Preencher Salário", sempre, {}},
        {2200, "CONTR_FUN3", T::Integer, "Preencher Tipo de Contrato", sempre, {}},
        {2200, "DTFCO_FUN2", T::Date, "Preencher Data de Término", cPrazoDeterminado, {}},
        {2200, "ASSEC_FUN3", T::Varchar, "Preencher Claúsula Assecuratória", cPrazoDeterminado, {}},
        {2200, "HRSEM_FUN3", T::Integer, "Preencher Horas Semanais", sempre, {}},
        {2200, "JORNS_FUN3", T::Integer, "Preencher Tipo de Jornada", sempre, {}},
        {2200, "HORAR_FUNC", T::Integer, "Preencher Horário", sempre, {}},
        {2200, "PARCI_FUN3", T::Integer1, "Preencher Contrato em Tempo Parcial", sempre, {}},
        {2200, "CNPJS_FUN3", T::Varchar, "Preencher CNPJ Anterior da Sucessão de Vínculo", cSucessao, {}},
        {2200, "INICS_FUN3", T::Date, "Preencher Data de Início da Sucessão de Vínculo", cSucessao, {}},
        {2201, "DTNAS_DEPE", T::Date, "Preencher Data de Nascimento", sempre, {}},
        {2201, "NOCPF_DEPE", T::Varchar, "Preencher CPF", cDependenteCom8Anos, {}},
        {2201, "TIPOD_DEPE", T::Varchar, "Preencher Situação", sempre, {}},
        {2201, "TESOC_DEPE", T::Integer, "Preencher Tipo", sempre, {}},
        {2300, "NOCPF_FUNC", T::Varchar, "Preencher CPF", sempre, {}},
        {2300, "NOPIS_INSSF_FUNC", T::Especial, "Preencher Pis ou Insc. INSS quando Categoria não é 901, 903 e 904", cPisExigido, {"NOPIS_FUNC", "INSSF_FUNC"}},
        {2300, "NOMEF_FUNC", T::Varchar, "Preencher Nome", sempre, {}},
        {2300, "SEXOF_FUNC", T::Varchar, "Preencher Sexo", sempre, {}},
        {2300, "RACAF_FUNC", T::Varchar, "Preencher Raça", sempre, {}},
        {2300, "CIVIL_FUNC", T::Varchar, "Preencher Estado Civil", sempre, {}},
        {2300, "GRAUI_FUNC", T::Varchar, "Preencher Grau de Instrução", sempre, {}},
        {2300, "DTNAS_FUNC", T::Date, "Preencher Data de Nascimento", sempre, {}},
        {2300, "LCNAS_FUNC", T::Integer, "Preencher Município do Nascimento para nascidos nos Brasil", cNascidoBrasil, {}},
        {2300, "PNASC_FUN3", T::Integer, "Preencher País", sempre, {}},
        {2300, "PNACI_FUN3", T::Integer, "Preencher Nacionalidade", sempre, {}},
        {2300, "SERCP_FUNC", T::Varchar, "Preencher Série do CTPS", cCarteira, {}},
        {2300, "DTCTP_FUNC", T::Date, "Preencher Emissão do CTPs", cCarteira, {}},
        {2300, "ESTCP_FUNC", T::Varchar, "Preencher UF do CTPS", cCarteira, {}},
        {2300, "ORRIC_FUN3", T::Varchar, "Preencher Órgão do RIC", cRic, {}},
        {2300, "DTRIC_FUN3", T::Date, "Preencher Emissão do RIC", cRic, {}},
        {2300, "ORGRG_FUN2", T::Varchar, "Preencher Órgão do RG", cRg, {}},
        {2300, "ORRNE_FUN3", T::Varchar, "Preencher Órgão do RNE", cRne, {}},
        {2300, "ORCLA_FUN3", T::Varchar, "Preencher Órgão do Órgão de Classe", cOrgaoClasse, {}},
        {2300, "UFCNH_FUN3", T::Varchar, "Preencher UF do CNH", cCnh, {}},
        {2300, "DTCNH_FUN2", T::Date, "Preencher Validade do CNH", cCnh, {}},
        {2300, "CTCNH_FUN2", T::Varchar, "Preencher Categoria do CNH", cCnh, {}},
        {2300, "PRESI_FUN3", T::Integer, "Preencher País do Endereço", sempre, {}},
        {2300, "TPEND_FUNC", T::Varchar, "Preencher Tipo do Endereço", sempre, {}},
        {2300, "ENDER_FUNC", T::Varchar, "Preencher Logradouro do Endereço", sempre, {}},
        {2300, "NUMER_FUNC", T::Varchar, "Preencher Número do Endereço", sempre, {}},
        {2300, "BAIRR_FUNC", T::Varchar, "Preencher Bairro do Endereço", sempre, {}},
        {2300, "NOCEP_FUNC", T::Varchar, "Preencher CEP do Endereço", sempre, {}},
        {2300, "MUNIC_FUNC", T::Integer, "Preencher Munícipio do Endereço", sempre, {}},
        {2300, "POSTA_FUN3", T::Varchar, "Preencher Código Postal para Endereço fora do Brasil", cResideExterior, {}},
        {2300, "CESTR_FUN3", T::Integer, "Preencher Classificação do Trabalhador Estrangeiro", cEstrangeiro, {}},
        {2300, "CBRAS_FUN3", T::Varchar, "Preencher Se Trab. Estrangeiro é Casado(a) c/ Brasileiro(a)", cEstrangeiro, {}},
        {2300, "DTADM_FUNC", T::Date, "Preencher Data de Admissão para Regime de Trabalho CLT", sempre, {}},
        {2300, "URBAN_FUN3", T::Integer, "Preencher Natureza da Atividade para Regime de Trabalho CLT", cNaturezaAtividadeSemVinculo, {}},
        {2300, "CARGO_FUNC", T::Integer, "Preencher Cargo", cCargoSemVinculo, {}},
        {2300, "PRAIS_FUNC", T::Varchar, "Preencher Tipo de Pagamento", cRemuneracaoSemVinculo, {}},
        {2300, "SALAR_FUNC", T::Numeric, "Preencher Salário", cRemuneracaoSemVinculo, {}},
        {2300, "NATUR_ESTG", T::Varchar, "Preencher Natureza do Estágio para Estagiário", cEstagiario, {}},
        {2300, "NIVEL_ESTG", T::Integer, "Preencher Nível do Estágio para Estagiário", cEstagiario, {}},
        {2300, "PREVT_ESTG", T::Date, "Preencher Previsão de Térmido no Estágio para Estagiário", cEstagiario, {}},
        {2300, "IERAZ_ESTG", T::Varchar, "Preencher Razão Social da Instituição de Ensino para Estagiário", cEstagiario, {}},
    };
}

} // namespace

// Every code listed here has rows in montarRegras(), and every code used there is listed here.
// Nothing derives one from the other, so the two must be changed together.
const QList<int>& fCodigosAnalise()
{
    static const QList<int> codigos{1000, 1005, 1006, 1010, 1020, 1030, 1040, 1050, 2200, 2201, 2300};
    return codigos;
}

const QList<int>& fCategoriasSemVinculo()
{
    return CategoriasSemVinculo;
}

// The table is built on the first call, which C++ makes safe when threads race for it, and then
// lives until the program ends, so callers may keep the reference.
const std::vector<TRegraAnalise>& fTodasRegrasAnalise()
{
    static const std::vector<TRegraAnalise> regras = montarRegras();
    return regras;
}

// Groups the whole table by code once, then answers each call with a hash lookup. The rows are
// appended in table order, so for 2201 the result is DTNAS_DEPE, NOCPF_DEPE, TIPOD_DEPE,
// TESOC_DEPE. The hash does not change after it is built, which keeps the returned references
// valid.
const std::vector<TRegraAnalise>& fRegrasAnalise(int nTabela)
{
    static const QHash<int, std::vector<TRegraAnalise>> porCodigo = [] {
        QHash<int, std::vector<TRegraAnalise>> h;
        for (const TRegraAnalise& r : fTodasRegrasAnalise())
            h[r.nTabela].push_back(r);
        return h;
    }();
    // An unknown code such as 9999 gets this empty list rather than an error. It is static because
    // a reference to it is returned; a plain local would be gone by the time the caller read it.
    static const std::vector<TRegraAnalise> nenhuma;
    const auto it = porCodigo.constFind(nTabela);
    return it == porCodigo.constEnd() ? nenhuma : *it;
}

// Counts every row of the code, conditional ones included, so it is the most a record can be asked
// for. Code 1020 gives 6, though only TPLOT_LOTA, CDFPA_LOTA and CDTER_LOTA are due in every
// record. An unknown code gives 0.
int TAnalisadorArray::fQuantidadeCampoObrigatorio(int nTabela)
{
    return static_cast<int>(fRegrasAnalise(nTabela).size());
}

// fArrayCampos(), fArrayTipos() and fArrayMensagensErro() walk the same group in the same order,
// so one index means the same rule in all three: for 2201, index 1 is NOCPF_DEPE, its kind, and
// "Preencher CPF". An Especial row contributes its label, which must not be read as a column.
TArrStr TAnalisadorArray::fArrayCampos(int nTabela)
{
    TArrStr a;
    for (const TRegraAnalise& r : fRegrasAnalise(nTabela))
        a << r.cCampo;
    return a;
}

// Gives the kinds as names through fNomeTipoCampo(), one per row with repeats kept, since dropping
// duplicates would break the match with the column list.
TArrStr TAnalisadorArray::fArrayTipos(int nTabela)
{
    TArrStr a;
    for (const TRegraAnalise& r : fRegrasAnalise(nTabela))
        a << fNomeTipoCampo(r.tipo);
    return a;
}

// Texts are passed on exactly as the table has them, trailing spaces included. The same text can
// occur under several codes, so a message alone does not identify a rule.
TArrStr TAnalisadorArray::fArrayMensagensErro(int nTabela)
{
    TArrStr a;
    for (const TRegraAnalise& r : fRegrasAnalise(nTabela))
        a << r.cMensagem;
    return a;
}
