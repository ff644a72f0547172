/*
 * Serves the fixed code lists of the registration screens from constant tables, decoded to QString
 * on each call, with nothing cached or changed. The pay-item lists come in two families:
 * fCodigosAtributoRubrica picks a list by attribute number and fDescricaoCodigoRubrica searches
 * that same list for a line, while fIncidenciasTelaRubrica serves the lists of the screen. The
 * families number their lists differently: 3 is FGTS in both, but 2 is social security in the
 * first and income tax in the second. An unknown number or code gives an empty text or list, not
 * an error.
 */
#include "foundation/cadastro/CodigosCadastro.h"

#include <QList>

#include <cstddef>
#include <iterator>

namespace {

// The tables hold UTF-8 bytes, so texts such as "Férias" have to be decoded here. Read as Latin-1,
// an accented letter would become two characters, which would spoil both the title search and the
// padding to a fixed width.
QString u(const char* text) { return QString::fromUtf8(text); }

// One line of a pay-item table. Both members point to string literals, which live as long as the
// program, so nothing is copied or freed here. The code is kept as text because its leading zero
// is shown in the lists: "00" as a number would come out as "0".
struct Par {
    const char* codigo;
    const char* descricao;
};

// Found by position, not by the code printed in the text. Positions 1 to 9 match their codes, but
// code 10 is absent, so index 10 gives "11-Mestrado completo" and index 11 gives "12-Doutorado
// completo". Inserting or moving an entry changes what the indexes after it mean. The leading
// blank lines one-digit codes up with two-digit ones.
const char* const GRAU_INSTRUCAO[] = {
    " 1-Analfabeto",
    " 2-Até 5ª ano incompleto do Ensino Fundamental ",
    " 3-5ª ano completo do Ensino Fundamental",
    " 4-Do 6ª a 9ª ano do Ensino Fundamental incompleto",
    " 5-Ensino fundamental completo",
    " 6-Ensino médio incompleto",
    " 7-Ensino médio completo",
    " 8-Educação superior incompleta",
    " 9-Educação superior completa",
    "11-Mestrado completo",
    "12-Doutorado completo",
};

// Found by the number in the first two characters, so the jump from 17 to 99 needs no filler
// entries and the order does not affect the search. A new entry must begin with two digits, as in
// "01-", and must not repeat a number, because the search stops at the first match.
const char* const TIPO_FOLHA[] = {
    "01-Adiantamento de Salario", "02-Mensal", "03-Ferias Normais", "04-Ferias Coletivas",
    "05-1a.Parcela de 13o.Salario", "06-2a.Parcela de 13o.Salario", "07-Rescisao", "08-1a.Quinzena",
    "09-2a.Quinzena", "10-1a.Semana", "11-2a.Semana", "12-3a.Semana", "13-4a.Semana", "14-Ultima Semana",
    "15-Mensal Complementar", "16-Rescisão Complementar", "17-PLR", "99-Fechamento Mensal",
};
// The length of the longest entries, "05-1a.Parcela de 13o.Salario" and "06-2a.Parcela de
// 13o.Salario". Padding does not cut, so a longer entry would come back wider than the rest unless
// this width is raised with it.
constexpr int LarguraTipoFolha = 28;

// The position plus one is the attribute's number, and the cases of fCodigosAtributoRubrica follow
// the same order: "Incidência FGTS" stands third here and is case 3 there. Changing one order
// without the other would pair a title with the codes of another attribute. The titles are also
// the search keys of fAtributoRubrica, so rewording one changes what its callers must pass.
const char* const ATRIBUTOS[] = {
    "Natureza", "Incidência INSS", "Incidência FGTS", "Incidência IRRF", "Incidência Contr.Sindical",
};

// eSocial Table 03: natures of pay items.
const Par NATUREZAS[] = {
    {"1000", "Salário, vencimento, soldo ou subsídio."},
    {"1002", "Descanso semanal remunerado - DSR"},
    {"1003", "Horas extraordinárias"},
    {"1004", "Horas extraordinárias - Banco de horas"},
    {"1005", "Direito de arena"},
    {"1007", "Luvas e premiações"},
    {"1009", "Salário-família - complemento"},
    {"1010", "Salário in natura - Pagos em bens ou serviços"},
    {"1011", "Sobreaviso e prontidão"},
    {"1020", "Férias - gozadas"},
    {"1021", "Férias - abono ou gratificação de férias superior a 20 dias"},
    {"1022", "Férias - abono constitucional"},
    {"1023", "Férias - abono pecuniário"},
    {"1024", "Férias - dobro na vigência do contrato"},
    {"1040", "Licença-prêmio"},
    {"1041", "Licença-prêmio indenizada"},
    {"1099", "Outras verbas salariais"},
    {"1201", "Adicional de função / cargo confiança"},
    {"1202", "Adicional de insalubridade"},
    {"1203", "Adicional de periculosidade"},
    {"1204", "Adicional de transferência"},
    {"1205", "Adicional noturno"},
    {"1206", "Adicional por tempo de serviço"},
    {"1207", "Comissões, porcentagens, produção"},
    {"1208", "Gueltas"},
    {"1209", "Gorjetas"},
    {"1210", "Gratificações ou outras verbas de natureza permanente"},
    {"1211", "Gratificações ou outras verbas de natureza transitória"},
    {"1213", "Adicional de produtividade"},
    {"1215", "Adicional de unidocência"},
    {"1230", "Remuneração do dirigente sindical"},
    {"1299", "Outros adicionais"},
    {"1300", "PLR - Participação em Lucros ou Resultados"},
    {"1350", "Bolsa de estudo - estagiário"},
    {"1351", "Bolsa de estudo - médico residente"},
    {"1352", "Bolsa de estudo ou pesquisa"},
    {"1401", "Abono"},
    {"1402", "Abono PIS/PASEP"},
    {"1403", "Abono legal"},
    {"1404", "Auxílio babá"},
    {"1405", "Assistência médica"},
    {"1406", "Auxílio-creche"},
    {"1407", "Auxílio-educação"},
    {"1409", "Salário-família"},
    {"1410", "Auxílio - Locais de difícil acesso"},
    {"1601", "Ajuda de custo"},
    {"1602", "Ajuda de custo de transferência"},
    {"1620", "Ressarcimento de despesas pelo uso de veículo próprio"},
    {"1621", "Ressarcimento de despesas de viagem, exceto despesas com veículos"},
    {"1629", "Ressarcimento de outras despesas pagas pelo trabalhador"},
    {"1651", "Diárias de viagem - até 50% do salário"},
    {"1652", "Diárias de viagem - acima de 50% do salário"},
    {"1801", "Alimentação"},
    {"1802", "Etapas (marítimos)"},
    {"1805", "Moradia"},
    {"1810", "Transporte"},
    {"2501", "Prêmios"},
    {"2901", "Empréstimos"},
    {"2902", "Vestuário e equipamentos"},
    {"2920", "Reembolsos diversos"},
    {"2930", "Insuficiência de saldo"},
    {"3501", "Remuneração por prestação de serviços"},
    {"3502", "Retiradas (pró-labore) de diretores empregados"},
    {"3505", "Retiradas (pró-labore) de diretores não empregados"},
    {"3506", "Retiradas (pró-labore) de proprietários ou sócios"},
    {"3508", "Honorários a conselheiros"},
    {"3509", "Gratificação (jetons)"},
    {"3520", "Remuneração de cooperado"},
    {"4010", "Complementação salarial de auxílio-doença"},
    {"4050", "Salário maternidade"},
    {"4051", "Salário maternidade - 13° salário"},
    {"5001", "13º salário"},
    {"5005", "13° salário complementar"},
    {"5501", "Adiantamento de salário"},
    {"5504", "13º salário - Adiantamento"},
    {"5510", "Adiantamento de benefícios previdenciários"},
    {"6000", "Saldo de salários na rescisão contratual"},
    {"6001", "13º salário relativo ao aviso prévio indenizado"},
    {"6002", "Férias proporcionais"},
    {"6003", "Férias vencidas"},
    {"6004", "Férias - dobro na rescisão"},
    {"6006", "Férias proporcionais - abono constitucional"},
    {"6007", "Férias vencidas - abono constitucional"},
    {"6101", "Indenização compensatória - multa rescisória 20 ou 40% (CF/88)"},
    {"6102", "Indenização do art. 9º lei nº 7.238/84"},
    {"6103", "Indenização do art. 14 da lei nº 5.889/73"},
    {"6104", "Indenização do art. 479 da CLT"},
    {"6105", "Indenização recebida a título de incentivo a demissão"},
    {"6106", "Multa do art. 477 da CLT"},
    {"6107", "Indenização por quebra de estabilidade"},
    {"6129", "Outras Indenizações"},
    {"6901", "Desconto do aviso prévio"},
    {"6904", "Multa prevista no art. 480 da CLT"},
    {"7001", "Proventos"},
    {"9200", "Desconto de Adiantamentos"},
    {"9201", "Contribuição Previdenciária"},
    {"9203", "Imposto de renda retido na fonte"},
    {"9207", "Faltas"},
    {"9208", "Atrasos"},
    {"9209", "Faltas ou atrasos - DSR"},
    {"9210", "Aviso prévio"},
    {"9211", "Contribuição ao Regime Próprio de Previdência Social"},
    {"9213", "Pensão alimentícia"},
    {"9214", "Desconto de vale-transporte"},
    {"9216", "Desconto de vale-refeição ou alimentação"},
    {"9217", "Contribuição a Previdência Complementar - Parte Empregado"},
    {"9218", "Retenções judiciais"},
    {"9219", "Desconto de assistência médica ou odontológica - plano coletivo empresarial"},
    {"9220", "Alimentação - desconto"},
    {"9221", "Desconto de férias"},
    {"9222", "Desconto de outros impostos e contribuições"},
    {"9223", "Previdência complementar - parte do servidor"},
    {"9224", "FAPI - parte do empregado"},
    {"9225", "Previdência complementar - desconto sobre o 13º salário"},
    {"9230", "Contribuição Sindical - Compulsória"},
    {"9231", "Contribuição Sindical - Associativa"},
    {"9232", "Contribuição Sindical - Assistencial"},
    {"9233", "Contribuição Sindical - Confederativa"},
    {"9250", "Seguro de vida - desconto"},
    {"9254", "Empréstimos consignados - desconto"},
    {"9255", "Empréstimos do empregador - desconto"},
    {"9258", "Convênios"},
    {"9270", "Danos e prejuízos causados pelo trabalhador"},
    {"9290", "Desconto de pagamento indevido em meses anteriores"},
    {"9299", "Outros descontos"},
    {"9901", "Base de cálculo da contribuição previdenciária"},
    {"9902", "Total da base de cálculo do FGTS"},
    {"9903", "Total da base de cálculo do IRRF"},
    {"9904", "Total da base de cálculo do FGTS rescisório"},
    {"9905", "Dedução da base de cálculo do IRRF"},
    {"9910", "Seguro de vida"},
    {"9911", "Valores pagos a título de incentivo à qualificação"},
    {"9930", "Salário maternidade pago pela Previdência Social"},
    {"9931", "13º salário maternidade pago pela Previdência Social"},
    {"9932", "Auxílio-doença acidentário"},
    {"9938", "Isenção IRRF - 65 anos"},
    {"9939", "Outros valores tributáveis"},
    {"9950", "Horas extraordinárias - Banco de horas"},
    {"9951", "Horas compensadas - Banco de horas"},
    {"9989", "Outros valores informativos"},
};

// Social security codes for attribute 2. Every code here also stands in TELA_INCIDENCIAS_INSS,
// which has more codes and some other wordings. Code 34 shows the difference: here it covers SEST
// and SENAT together, there it is SEST alone and SENAT has code 35.
const Par INCIDENCIAS_INSS[] = {
    {"00", "Não é Base de Cálculo"},
    {"11", "Base de Cálculo (BC) do Salário de Contribuição (SC) Mensal"},
    {"12", "Base de Cálculo da Contrib. Prev. sobre 13o Salário"},
    {"21", "Base de Cálculo da Contrib. Prev. Sal. Maternidade"},
    {"22", "Base de Cálculo da Contrib. Prev. Sal. Maternidade - 13o Salário"},
    {"23", "Base de Cálculo da Contrib. Prev. Auxilio Doença - Regime Próprio de Previdência Social"},
    {"24", "Base de Cálculo da Contrib. Prev. Auxilio Doença - 13o Salário Doença - Regime Próprio de Previdência "
           "Social"},
    {"31", "Contribuição Descontada do Segurado - SC Mensal"},
    {"32", "Contribuição Descontada do Segurado - 13o Salário"},
    {"34", "Contribuição Descontada do Segurado - SEST + SENAT"},
    {"51", "Salário-Família"},
    {"61", "Complemento de salário-mínimo - Regime Próprio de Previdência Social"},
    {"91", "Incid. suspensa em decorrência de decisão judicial ou consulta interna RFB (BC SC Mensal)"},
    {"92", "Incid. suspensa em decorrência de decisão judicial ou consulta interna RFB (BC 13o Salário)"},
    {"93", "Incid. suspensa em decorrência de decisão judicial ou consulta interna RFB (BC Sal. Maternidade)"},
    {"94", "Incid. suspensa em decorrência de decisão judicial ou consulta interna RFB (BC Sal. Maternidade 13o "
           "Salário)"},
};

// FGTS codes for attribute 3. The screen's table repeats these three with the same texts and adds
// 12 and 21, so those two are not found by a search through fDescricaoCodigoRubrica.
const Par INCIDENCIAS_FGTS[] = {
    {"00", "Não é Base de Cálculo do FGTS"},
    {"11", "Base de Cálculo do FGTS"},
    {"91", "Incidência suspensa em decorrência de decisão judicial"},
};

// Income tax codes for attribute 4. They are not interchangeable with TELA_INCIDENCIAS_IRRF,
// although many codes agree. The exemptions at 71 to 78 here stand one code lower there, at 70 to
// 77: the travel allowance "Diárias" is 73 here and 72 there. Alimony on RRA is 56 here and 55
// there, and the dependants' deductions 57 and 58 exist only here. A code must therefore be
// described from the table it was chosen from.
const Par INCIDENCIAS_IRRF[] = {
    {"00", "Não é Base de Cálculo"},
    {"11", "Base de cálculo do IRRF - Remuneração Mensal"},
    {"12", "Base de cálculo do IRRF - 13o Salário"},
    {"13", "Base de cálculo do IRRF - Férias"},
    {"14", "Base de cálculo do IRRF - PLR"},
    {"15", "Base de cálculo do IRRF - Rendimentos Recebidos Acumuladamente - RRA"},
    {"31", "Retenções do IRRF - Remuneração Mensal"},
    {"32", "Retenções do IRRF - 13o Salário"},
    {"33", "Retenções do IRRF - Férias"},
    {"34", "Retenções do IRRF - PLR"},
    {"35", "Retenções do IRRF - RRA"},
    {"41", "Dedução do IRRF - Previdência Social Oficial - PSO - Remuneração Mensal"},
    {"42", "Dedução do IRRF - PSO - 13o Salário"},
    {"43", "Dedução do IRRF - PSO - Férias"},
    {"44", "Dedução do IRRF - PSO - RRA"},
    {"46", "Dedução do IRRF - Previdência Privada - Salário Mensal"},
    {"47", "Dedução do IRRF - Previdência Privada - 13o Salário"},
    {"51", "Dedução do IRRF - Pensão Alimentícia - Remuneração Mensal"},
    {"52", "Dedução do IRRF - Pensão Alimentícia - 13o Salário"},
    {"53", "Dedução do IRRF - Pensão Alimentícia - Férias"},
    {"54", "Dedução do IRRF - Pensão Alimentícia - PLR"},
    {"56", "Dedução do IRRF - Pensão Alimentícia - RRA"},
    {"57", "Dedução do IRRF - Dependentes - Remuneração Mensal"},
    {"58", "Dedução do IRRF - Dependentes - 13o Salário"},
    {"61", "Dedução do IRRF - FAPI - Remuneração Mensal"},
    {"62", "Dedução do IRRF - FAPI - 13o Salário"},
    {"63", "Dedução do IRRF - Previdência Complementar do Servidor Público - Remuneração Mensal"},
    {"64", "Dedução do IRRF - Previdência Complementar do Servidor Público - 13o Salário"},
    {"71", "Isenção do IRRF - Parcela Isenta 65 anos - Remuneração Mensal"},
    {"72", "Isenção do IRRF - Parcela Isenta 65 anos - 13o Salário"},
    {"73", "Isenção do IRRF - Diárias"},
    {"74", "Isenção do IRRF - Ajuda de Custo"},
    {"75", "Isenção do IRRF - Indenização e rescisão de contrato, inclusive a título de PDV"},
    {"76", "Isenção do IRRF - Abono Pecuniário"},
    {"77", "Isenção do IRRF - Pensão, aposentadoria ou reforma por moléstia grave - Remuneração Mensal"},
    {"78", "Isenção do IRRF - Pensão, aposentadoria ou reforma por moléstia grave - 13o Salário"},
    {"79", "Isenção do IRRF - Outras isenções"},
    {"81", "Demandas Judiciais - Depósito Judicial"},
    {"82", "Demandas Judiciais - Compensação Judicial do ano calendário"},
    {"83", "Demandas Judiciais - Compensação Judicial de anos anteriores"},
    {"91", "Incidência suspensa decorrente de decisão judicial - Remuneração Mensal"},
    {"92", "Incidência suspensa decorrente de decisão judicial - 13o Salário"},
    {"93", "Incidência suspensa decorrente de decisão judicial - Férias"},
    {"94", "Incidência suspensa decorrente de decisão judicial - PLR"},
    {"95", "Incidência suspensa decorrente de decisão judicial - RRA"},
};

// The one table used by both families: case 5 of fCodigosAtributoRubrica and case 4 of
// fIncidenciasTelaRubrica. An edit here changes both lists.
const Par INCIDENCIAS_SINDICAL[] = {
    {"00", "Não é base de cálculo"},
    {"11", "Base de cálculo"},
    {"31", "Valor da contribuição sindical laboral descontada"},
    {"91", "Incidência suspensa em decorrência de decisão judicial"},
};


// The incidence lists of the pay-items screen, in the codes and order of the
// eSocial layout (codIncCP, codIncIRRF, codIncFGTS, codIncSind), with their
// descriptions in short form.
const Par TELA_INCIDENCIAS_INSS[] = {
    {"00", "Não é Base de Cálculo"},
    {"01", "Não é Base de Cálculo em função de acordos internacionais de previdência social"},
    {"11", "Base de Cálculo (BC) do Salário de Contribuição (SC) Mensal"},
    {"12", "Base de Cálculo (BC) do Salário de Contribuição (SC) 13o Salário"},
    {"13", "Exclusiva do Empregador - Mensal"},
    {"14", "Exclusiva do Empregador - 13o Salário"},
    {"15", "Exclusiva do Segurado - Mensal"},
    {"16", "Exclusiva do Segurado - 13o Salário"},
    {"21", "Salário-Maternidade Mensal pago pelo Empregador"},
    {"22", "Salário-Maternidade 13o Salário pago pelo Empregador"},
    {"23", "Auxílio-Doença Mensal - Regime Próprio de Previdência Social"},
    {"24", "Auxílio-Doença 13o Salário - Regime Próprio de Previdência Social"},
    {"25", "Salário-Maternidade Mensal pago pelo INSS"},
    {"26", "Salário-Maternidade 13o Salário pago pelo INSS"},
    {"31", "Contribuição Descontada do Segurado - SC Mensal"},
    {"32", "Contribuição Descontada do Segurado - SC 13o Salário"},
    {"34", "Contribuição Descontada do Segurado - SEST"},
    {"35", "Contribuição Descontada do Segurado - SENAT"},
    {"51", "Salário-Família"},
    {"61", "Complemento de Salário-Mínimo - Regime Próprio de Previdência Social"},
    {"91", "Incidência suspensa em decorrência de decisão judicial - Mensal"},
    {"92", "Incidência suspensa em decorrência de decisão judicial - 13o Salário"},
    {"93", "Incidência suspensa em decorrência de decisão judicial - Salário-Maternidade"},
    {"94", "Incidência suspensa em decorrência de decisão judicial - Salário-Maternidade 13o Salário"},
    {"95", "Incidência suspensa em decorrência de decisão judicial - Exclusiva do Empregador - Mensal"},
    {"96", "Incidência suspensa em decorrência de decisão judicial - Exclusiva do Empregador - 13o Salário"},
    {"97", "Incidência suspensa em decorrência de decisão judicial - Exclusiva do Segurado - Mensal"},
    {"98", "Incidência suspensa em decorrência de decisão judicial - Exclusiva do Segurado - 13o Salário"},
};

// Income tax codes for the screen, list 2. Compared with INCIDENCIAS_IRRF it adds 01, 09, 55 and
// 70 and has no 56, 57 or 58. The same number can carry another meaning: 78 is the payment to the
// owner of a small company here, but a pension for serious illness on the 13th salary there.
// Copying a line from one table to the other needs its code checked.
const Par TELA_INCIDENCIAS_IRRF[] = {
    {"00", "Rendimento não tributável"},
    {"01", "Rendimento não tributável em função de acordos internacionais de bitributação"},
    {"09", "Outras verbas não consideradas como base de cálculo ou rendimento"},
    {"11", "Base de cálculo do IRRF - Remuneração Mensal"},
    {"12", "Base de cálculo do IRRF - 13o Salário"},
    {"13", "Base de cálculo do IRRF - Férias"},
    {"14", "Base de cálculo do IRRF - PLR"},
    {"15", "Base de cálculo do IRRF - Rendimentos Recebidos Acumuladamente - RRA"},
    {"31", "Retenções do IRRF - Remuneração Mensal"},
    {"32", "Retenções do IRRF - 13o Salário"},
    {"33", "Retenções do IRRF - Férias"},
    {"34", "Retenções do IRRF - PLR"},
    {"35", "Retenções do IRRF - RRA"},
    {"41", "Dedução do IRRF - Previdência Social Oficial - PSO - Remuneração Mensal"},
    {"42", "Dedução do IRRF - PSO - 13o Salário"},
    {"43", "Dedução do IRRF - PSO - Férias"},
    {"44", "Dedução do IRRF - PSO - RRA"},
    {"46", "Dedução do IRRF - Previdência Privada - Salário Mensal"},
    {"47", "Dedução do IRRF - Previdência Privada - 13o Salário"},
    {"51", "Dedução do IRRF - Pensão Alimentícia - Remuneração Mensal"},
    {"52", "Dedução do IRRF - Pensão Alimentícia - 13o Salário"},
    {"53", "Dedução do IRRF - Pensão Alimentícia - Férias"},
    {"54", "Dedução do IRRF - Pensão Alimentícia - PLR"},
    {"55", "Dedução do IRRF - Pensão Alimentícia - RRA"},
    {"61", "Dedução do IRRF - FAPI - Remuneração Mensal"},
    {"62", "Dedução do IRRF - FAPI - 13o Salário"},
    {"63", "Dedução do IRRF - Previdência Complementar do Servidor Público - Remuneração Mensal"},
    {"64", "Dedução do IRRF - Previdência Complementar do Servidor Público - 13o Salário"},
    {"70", "Isenção do IRRF - Parcela Isenta 65 anos - Remuneração Mensal"},
    {"71", "Isenção do IRRF - Parcela Isenta 65 anos - 13o Salário"},
    {"72", "Diárias"},
    {"73", "Ajuda de Custo"},
    {"74", "Indenização e rescisão de contrato, inclusive a título de PDV e acidentes de trabalho"},
    {"75", "Abono Pecuniário"},
    {"76", "Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço - Remuneração Mensal"},
    {"77", "Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço - 13o Salário"},
    {"78", "Valores pagos a titular ou sócio de microempresa ou empresa de pequeno porte, exceto pró-labore e aluguéis"},
    {"79", "Outros (o nome da rubrica deve ser claro para identificação)"},
    {"81", "Demandas Judiciais - Depósito Judicial"},
    {"82", "Demandas Judiciais - Compensação Judicial do ano-calendário"},
    {"83", "Demandas Judiciais - Compensação Judicial de anos anteriores"},
    {"91", "Incidência suspensa decorrente de decisão judicial - Remuneração Mensal"},
    {"92", "Incidência suspensa decorrente de decisão judicial - 13o Salário"},
    {"93", "Incidência suspensa decorrente de decisão judicial - Férias"},
    {"94", "Incidência suspensa decorrente de decisão judicial - PLR"},
    {"95", "Incidência suspensa decorrente de decisão judicial - RRA"},
};

// FGTS codes for the screen, list 3. Codes 12 and 21 separate the 13th salary and the severance
// base, which INCIDENCIAS_FGTS does not list on their own.
const Par TELA_INCIDENCIAS_FGTS[] = {
    {"00", "Não é Base de Cálculo do FGTS"},
    {"11", "Base de Cálculo do FGTS"},
    {"12", "Base de Cálculo do FGTS 13° salário"},
    {"21", "Base de Cálculo do FGTS Rescisório (aviso prévio)"},
    {"91", "Incidência suspensa em decorrência de decisão judicial"},
};

// Turns a table into display lines, keeping its order. The parameter is a reference to an array,
// so the compiler deduces the length N for each table and a table can grow without a count to
// update. A plain pointer would lose that length and the loop below would not compile.
template <std::size_t N>
QStringList linhas(const Par (&pares)[N])
{
    // Each line is code, " - " and text, such as "1002 - Descanso semanal remunerado - DSR".
    // fDescricaoCodigoRubrica takes the code back out by cutting at the first hyphen, so a change
    // of separator has to be made there too.
    QStringList l;
    for (const Par& p : pares)
        l << u(p.codigo) + QStringLiteral(" - ") + u(p.descricao);
    return l;
}

}  // namespace

// Reads the entry straight from its position, so nIndice is a place in the list and not the code
// the user sees; the two part after 9.
QString fGrauInstrucao(int nIndice)
{
    // Counted from the table itself, now 11, so the upper limit follows when an entry is added.
    // The cast to int keeps the comparison signed, so a negative index is handled as such.
    constexpr int total = static_cast<int>(std::size(GRAU_INSTRUCAO));
    // The range is tested before 1 is subtracted, so 0, negative numbers and 12 give an empty text
    // without touching the array. Index 1 reads element 0 and index 11 reads element 10.
    return nIndice >= 1 && nIndice <= total ? u(GRAU_INSTRUCAO[nIndice - 1]) : QString();
}

// Searches by number instead of by position, because the numbers have a gap: 17 gives "17-PLR", 18
// finds nothing and 99 gives "99-Fechamento Mensal".
QString fTipoFolha(int nTipo)
{
    for (const char* entrada : TIPO_FOLHA) {
        // Decoded before it is measured, so the "ã" of "Rescisão" counts as one character and that
        // entry is padded to the same width as those without accents.
        const QString e = u(entrada);
        bool ok = false;
        // The conversion has to come first, because it sets ok, which is read after it. A failed
        // conversion returns 0, so without ok an entry with no number in front would answer to
        // nTipo 0. For nTipo 2, "02" reads as 2 and "02-Mensal", 9 characters long, gets 19
        // blanks.
        if (e.left(2).toInt(&ok) == nTipo && ok)
            return e.leftJustified(LarguraTipoFolha, QLatin1Char(' '));
    }
    // Reached for numbers without an entry, such as 0 or 18. The result is then empty and not 28
    // blanks, so a caller can test it with isEmpty.
    return {};
}

// Decodes the titles in table order, which is what lets fAtributoRubrica turn a place in this list
// into an attribute number and back.
QStringList fAtributosRubrica()
{
    QStringList l;
    for (const char* a : ATRIBUTOS)
        l << u(a);
    return l;
}

// Translates both ways between a title and its number, always as text. With bRetornaIndice
// "Incidência IRRF" gives "4"; without it "4" gives "Incidência IRRF".
QString fAtributoRubrica(const QString& cValor, bool bRetornaIndice)
{
    const QStringList titulos = fAtributosRubrica();
    if (bRetornaIndice) {
        // The match is exact, with case, accents and blanks: "natureza" or "Natureza " is not
        // found. indexOf then returns -1, which has to be caught before 1 is added, or the answer
        // would be "0".
        const qsizetype i = titulos.indexOf(cValor);
        return i < 0 ? QString() : QString::number(i + 1);
    }
    bool ok = false;
    // Here surrounding blanks are dropped, so " 2 " is read as 2. Empty text or letters leave ok
    // false.
    const int n = cValor.trimmed().toInt(&ok);
    // ok and the range are tested before at(), which requires a valid index. "0", "6" and "abc"
    // all give an empty text.
    return ok && n >= 1 && n <= titulos.size() ? titulos.at(n - 1) : QString();
}

// Builds a new list on each call, so a caller may alter what it gets without touching the tables.
// The numbers are those of fAtributosRubrica, not those of fIncidenciasTelaRubrica.
QStringList fCodigosAtributoRubrica(int nTipo)
{
    switch (nTipo) {
    case 1:
        return linhas(NATUREZAS);
    case 2:
        return linhas(INCIDENCIAS_INSS);
    case 3:
        return linhas(INCIDENCIAS_FGTS);
    case 4:
        return linhas(INCIDENCIAS_IRRF);
    case 5:
        return linhas(INCIDENCIAS_SINDICAL);
    // An empty list lets fDescricaoCodigoRubrica run its loop zero times and return empty without
    // a test of its own for nTipo.
    default:
        return {};
    }
}

// Finds the whole display line, code included, by comparing codes written without leading zeros.
// In list 2, "0" finds "00 - Não é Base de Cálculo", but "00" finds nothing, because only the
// table's side is rewritten. The caller must pass the code as a plain number, with no zeros or
// blanks around it.
QString fDescricaoCodigoRubrica(int nTipo, const QString& cCodigo)
{
    const QString procurado = cCodigo.toUpper();
    // The list is built for this call and stays alive until the loop ends, so linha remains valid
    // while it is examined and is copied on return.
    for (const QString& linha : fCodigosAtributoRubrica(nTipo)) {
        // Takes the part before the first hyphen only, since the descriptions have hyphens of
        // their own: "1002 - Descanso semanal remunerado - DSR" gives "1002 ", and the trim
        // removes the blank that would break the comparison.
        const QString codigo = linha.section(QLatin1Char('-'), 0, 0).trimmed();
        bool ok = false;
        const int numero = codigo.toInt(&ok);
        // Writing the number back is what drops the zeros: "00" becomes 0 and then "0", while
        // "1000" stays "1000". The comparison is between texts, so "+11" does not match 11.
        if ((ok ? QString::number(numero) : codigo) == procurado)
            return linha;
    }
    return {};
}

// Same result form as fCodigosAtributoRubrica, but with other numbers and, except for the union
// contribution, other tables. Passing an attribute number here gives a wrong list without any
// sign: 2 is income tax here and social security there.
QStringList fIncidenciasTelaRubrica(int nTipo)
{
    switch (nTipo) {
    case 1:
        return linhas(TELA_INCIDENCIAS_INSS);
    case 2:
        return linhas(TELA_INCIDENCIAS_IRRF);
    case 3:
        return linhas(TELA_INCIDENCIAS_FGTS);
    case 4:
        // The union contribution has no table of its own for the screen, so both functions show
        // the same four lines.
        return linhas(INCIDENCIAS_SINDICAL);
    default:
        return {};
    }
}
