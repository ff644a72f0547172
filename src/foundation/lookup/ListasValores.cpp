/*
 * Turns fixed tables of codes and descriptions into the text lines that the pick lists show and
 * search. construir formats the tables once, on the first call to todas, and the result is kept
 * until the program ends. lista finds an entry by its key and returns a pointer into that kept
 * result, while linhas returns a fresh copy of the entry's lines, cut to its length limit. The
 * layout of a line is part of the contract: codes are taken from it by position and searches match
 * its exact blanks, so changing padding or separators changes what callers get.
 */
#include "foundation/lookup/ListasValores.h"

#include "foundation/routines/TextRoutines.h"

#include <cstddef>

namespace {

// One table row. Both members point to string literals, which live as long as the program, so the
// tables need no cleanup and can be scanned at any time. The text is UTF-8 and has to pass through
// u before it is measured, padded or cut.
struct Par {
    // Kept without padding, as "A" or "AV"; construir adds blanks where a list needs aligned
    // codes. A blank or a dash can belong to the code itself, as in "R I" or "V-E".
    const char* codigo;
    // May contain dashes of its own, as in "Indústria - Têxtil", so splitting a finished line at
    // each dash can give more than two parts.
    const char* descricao;
};

// Decodes before any length is counted. "Ó" takes two bytes in UTF-8 but is one character in a
// QString, so the limits and padding widths in this code count characters, not bytes. The source
// must therefore stay saved as UTF-8, or the accents in the grid would break.
QString u(const char* text) { return QString::fromUtf8(text); }

// "code - description" with the code as it is.
template <std::size_t N>
QStringList codigoTraco(const Par (&pares)[N])
{
    // The parameter is a reference to an array, so the compiler deduces N and the loop covers the
    // whole table without a separate count; a plain pointer would not compile here. It fits tables
    // whose codes already share one width, such as the four digits of NONAT_EMPR: "1015" becomes
    // "1015 - Órgão Público do Poder Executivo Federal".
    QStringList linhas;
    for (const Par& p : pares)
        linhas << u(p.codigo) + QStringLiteral(" - ") + u(p.descricao);
    return linhas;
}

// ---------------------------------------------------------------------------
// Cost-allocation types.
const char* const TPLOT_LOTA[] = {
    "00 - Não informado",
    "01 - Classificação da atividade econômica exercida pela Pessoa Jurídica para fins de atribuição de código FPAS, "
    "inclusive obras de construção civil própria, exceto: quando se enquadra nas opções 02 a 10",
    "02 - Obra de Construção Civil - Empreitada Parcial ou Subempreitada [CNO da Obra]",
    "03 - Pessoa Física Tomadora de Serviços prestados mediante cessão de mão de obra, exceto contratante de "
    "cooperativa [CPF do Conratante]",
    "04 - Pessoa Jurídica Tomadora de Serviços prestados mediante cessão de mão de obra, exceto contratante de "
    "cooperativa, nos termos da lei 8.212/1991 [CNPJ do Estabelecimento Contratante]",
    "05 - Pessoa Jurídica Tomadora de Serviços prestados por cooperados por intermédio de cooperativa de trabalho, "
    "exceto aqueles prestados a entidade beneficente/isenta [CNPJ do Estabelecimento Contratante]",
    "06 - Entidade beneficente/isenta Tomadora de Serviços prestados por cooperados por intermédio de cooperativa de "
    "trabalho [CNPJ do Estabelecimento Contratante]",
    "07 - Pessoa Física Tomadora de Serviços prestados por Cooperados por intermédio de Cooperativa de Trabalho [CPF "
    "do Contratante]",
    "08 - Operador Portuário tomador de serviços de trabalhadores avulsos [CNPJ do Operador Portuário]",
    "09 - Contratante de trabalhadores avulsos não portuários por intermédio do Sindicato [CPF ou CNPJ do "
    "Contratante]",
    "10 - Embarcação inscrita no Registro Especial Brasileiro - REB",
    "21 - Classificação da atividade econômica ou obra própria de construção civel da Pessoa Física",
    "24 - Empregador Doméstico",
    "90 - Atividades desenvolvidas no exterior por trabalho vinculado ao Regime Geral de Previdência Social "
    "(expatriados)",
    "91 - Atividades desenvolvidas por trabalhador estrangeiro vinculado ao Regime de Previdência Social Estrangeiro",
};

// Legal natures of the employer (national classification of legal natures).
const Par NONAT_EMPR[] = {
    {"1015", "Órgão Público do Poder Executivo Federal"},
    {"1023", "Órgão Público do Poder Executivo Estadual ou do Distrito Federal"},
    {"1031", "Órgão Público do Poder Executivo Municipal"},
    {"1040", "Órgão Público do Poder Legislativo Federal"},
    {"1058", "Órgão Público do Poder Legislativo Estadual ou do Distrito Federal"},
    {"1066", "Órgão Público do Poder Legislativo Municipal"},
    {"1074", "Órgão Público do Poder Judiciário Federal"},
    {"1082", "Órgão Público do Poder Judiciário Estadual"},
    {"1104", "Autarquia Federal"},
    {"1112", "Autarquia Estadual ou do Distrito Federal"},
    {"1120", "Autarquia Municipal"},
    {"1139", "Fundação Pública de Direito Público Federal"},
    {"1147", "Fundação Pública de Direito Público Estadual ou do Distrito Federal"},
    {"1155", "Fundação Pública de Direito Público Municipal"},
    {"1163", "Órgão Público Autônomo Federal"},
    {"1171", "Órgão Público Autônomo Estadual ou do Distrito Federal"},
    {"1180", "Órgão Público Autônomo Municipal"},
    {"1198", "Comissão Polinacional"},
    {"1201", "Fundo Público"},
    {"1210", "Consórcio Público de Direito Público (Associação Pública)"},
    {"1228", "Consórcio Público de Direito Privado"},
    {"1236", "Estado ou Distrito Federal"},
    {"1244", "Município"},
    {"1252", "Fundação Pública de Direito Privado Federal"},
    {"1260", "Fundação Pública de Direito Privado Estadual ou do Distrito Federal"},
    {"1279", "Fundação Pública de Direito Privado Municipal"},
    {"2011", "Empresa Pública"},
    {"2038", "Sociedade de Economia Mista"},
    {"2046", "Sociedade Anônima Aberta"},
    {"2054", "Sociedade Anônima Fechada"},
    {"2062", "Sociedade Empresária Limitada"},
    {"2070", "Sociedade Empresária em Nome Coletivo"},
    {"2089", "Sociedade Empresária em Comandita Simples"},
    {"2097", "Sociedade Empresária em Comandita por Ações"},
    {"2100", "Sociedade Mercantil de Capital e Indústria"},
    {"2127", "Sociedade em Conta de Participação"},
    {"2135", "Empresário (Individual)"},
    {"2143", "Cooperativa"},
    {"2151", "Consórcio de Sociedades"},
    {"2160", "Grupo de Sociedades"},
    {"2178", "Estabelecimento, no Brasil, de Sociedade Estrangeira"},
    {"2194", "Estabelecimento, no Brasil, de Empresa Binacional Argentino-Brasileira"},
    {"2208", "Entidade Binacional Itaipu"},
    {"2216", "Empresa Domiciliada no Exterior"},
    {"2224", "Clube/Fundo de Investimento"},
    {"2232", "Sociedade Simples Pura"},
    {"2240", "Sociedade Simples Limitada"},
    {"2259", "Sociedade Simples em Nome Coletivo"},
    {"2267", "Sociedade Simples em Comandita Simples"},
    {"2275", "Empresa Binacional"},
    {"2283", "Consórcio de Empregadores"},
    {"2291", "Consórcio Simples"},
    {"2305", "Empresa Individual de Responsabilidade Limitada (de Natureza Empresária)"},
    {"2313", "Empresa Individual de Responsabilidade Limitada (de Natureza Simples)"},
    {"2321", "Sociedade Unipessoal de Advogados"},
    {"2330", "Cooperativas de Consumo"},
    {"3034", "Serviço Notarial e Registral (Cartório)"},
    {"3042", "Organização Social"},
    {"3050", "Organização da Sociedade Civil de Interesse Público (Oscip)"},
    {"3069", "Fundação Privada"},
    {"3077", "Serviço Social Autônomo"},
    {"3085", "Condomínio Edilício"},
    {"3093", "Unidade Executora (Programa Dinheiro Direto na Escola)"},
    {"3107", "Comissão de Conciliação Prévia"},
    {"3115", "Entidade de Mediação e Arbitragem"},
    {"3123", "Partido Político"},
    {"3131", "Entidade Sindical"},
    {"3204", "Estabelecimento, no Brasil, de Fundação ou Associação Estrangeiras"},
    {"3212", "Fundação ou Associação Domiciliada no Exterior"},
    {"3220", "Organização Religiosa"},
    {"3239", "Comunidade Indígena"},
    {"3247", "Fundo Privado"},
    {"3255", "Órgão de Direção Nacional de Partido Político"},
    {"3263", "Órgão de Direção Regional de Partido Político"},
    {"3271", "Órgão de Direção Local de Partido Político"},
    {"3280", "Comitê Financeiro de Partido Político"},
    {"3298", "Frente Plebiscitária ou Referendária"},
    {"3306", "Organização Social (OS)"},
    {"3310", "Demais Condomínios"},
    {"3999", "Associação Privada"},
    {"4014", "Empresa Individual Imobiliária"},
    {"4022", "Segurado Especial"},
    {"4081", "Contribuinte Individual"},
    {"4090", "Candidato a Cargo Político Eletivo"},
    {"4111", "Leiloeiro"},
    {"4124", "Produtor Rural (Pessoa Física)"},
    {"5010", "Organização Internacional"},
    {"5029", "Representação Diplomática Estrangeira"},
    {"5037", "Outras Instituições Extraterritoriais"},
};

// Activities with payroll tax relief ("Não Utiliza" comes first).
const Par DESON_ATIV[] = {
    {"00000010", "Serviços de TI"},
    {"00000011", "Serviços de TIC"},
    {"00000020", "Teleatendimento (Call Center)"},
    {"00000021", "Projeto de Circuitos Integrados (Design House)"},
    {"00000025", "Hotéis"},
    {"00000030", "Transporte Rodoviário Coletivo de Passageiros"},
    {"00000040", "Transporte Ferroviário de Passageiros"},
    {"00000050", "Transporte Metroferroviário de Passageiros"},
    {"00000060", "Construção Civil"},
    {"00000070", "Obras de Infraestrutura"},
    {"00000080", "Comércio Varejista"},
    {"00000091", "Manutenção e Reparação de Aeronaves"},
    {"00000092", "Transporte Aéreo de Passageiros Regular"},
    {"00000093", "Transporte por Navegação Interior, de Travessia, de Apoio Marítimo e Portuário"},
    {"00000094", "Transporte Rodoviário de Cargas"},
    {"00000100", "Empresas Jornalísticas e de Radiodifusão Sonora e de Sons e Imagens"},
    {"00000110", "Serviços de Infraestrutura Aeroportuária"},
    {"00000120", "Engenharia e Arquitetura"},
    {"00000130", "Carga, Descarga e Armazenagem de Contêineres"},
    {"00000140", "Transporte Ferroviário de Cargas"},
    {"00000150", "Manutenção e Reparação de Embarcações"},
    {"00000200", "Comércio Varejista de Produtos Específicos"},
    {"00009999", "Código Genérico - Serviços"},
    {"00100010", "Indústria - Couros e Peles"},
    {"00100020", "Indústria - Calçados"},
    {"00100030", "Indústria - Confecções e Vestuário"},
    {"00100040", "Indústria - Têxtil"},
    {"00100050", "Indústria - Móveis"},
    {"00100060", "Indústria - Plásticos"},
    {"00100070", "Indústria - Material Elétrico"},
    {"00100080", "Indústria - Autopeças"},
    {"00100090", "Indústria - Ônibus e Carrocerias"},
    {"00100100", "Indústria - Naval"},
    {"00100110", "Indústria - Aeronaves"},
    {"00100120", "Indústria - Bens de Capital (Máquinas e Equipamentos)"},
    {"00100130", "Indústria - Brinquedos"},
    {"00100140", "Indústria - Pescados"},
    {"00100150", "Indústria - Pães e Massas"},
    {"00100160", "Indústria - Aves e Suínos"},
    {"00100170", "Indústria - Medicamentos e Fármacos"},
    {"00100180", "Indústria - Equipamentos Médicos e Odontológicos"},
    {"00100190", "Indústria - Fabricação de Ferramentas"},
    {"00999999", "Código Genérico - Indústria"},
    {"99999999", "Indústria ( Código de acordo com NCM´s )"},
};

// Complete lines for education levels, not code and description pairs. Each starts with a
// two-digit code because the list returns the first two characters of the chosen line, so a new
// entry must keep that form. Some lines end in a blank, which is kept: nothing in this code trims
// it. The array order is the order in the grid.
const char* const GRAUI_FUNC[] = {
    "01 - Analfabeto",
    "02 - Até 5ª ano incompleto do Ensino Fundamental ",
    "03 - 5ª ano completo do Ensino Fundamental",
    "04 - Do 6ª a 9ª ano do Ensino Fundamental incompleto",
    "05 - Ensino fundamental completo",
    "06 - Ensino médio incompleto ",
    "07 - Ensino médio completo",
    "08 - Educação superior incompleta",
    "09 - Educação superior completa",
    "10 - Mestrado completo ",
    "11 - Doutorado completo ",
};

// Street types of the eSocial layout.
const Par CONSLOGR[] = {
    {"A", "Área"}, {"AC", "Acesso"}, {"ACA", "Acampamento"}, {"ACL", "Acesso Local"}, {"AD", "Adro"},
    {"AE", "Área Especial"}, {"AER", "Aeroporto"}, {"AL", "Alameda"}, {"AMD", "Avenida Marginal Direita"},
    {"AME", "Avenida Marginal Esquerda"}, {"AN", "Anel Viário"}, {"ANT", "Antiga Estrada"}, {"ART", "Artéria"},
    {"AT", "Alto"}, {"ATL", "Atalho"}, {"A V", "Área Verde"}, {"AV", "Avenida"}, {"AVC", "Avenida Contorno"},
    {"AVM", "Avenida Marginal"}, {"AVV", "Avenida Velha"}, {"BAL", "Balneário"}, {"BC", "Beco"},
    {"BCO", "Buraco"}, {"BEL", "Belvedere"}, {"BL", "Bloco"}, {"BLO", "Balão"}, {"BLS", "Blocos"},
    {"BLV", "Bulevar"}, {"BSQ", "Bosque"}, {"BVD", "Boulevard"}, {"BX", "Baixa"}, {"C", "Cais"},
    {"CAL", "Calçada"}, {"CAM", "Caminho"}, {"CAN", "Canal"}, {"CH", "Chácara"}, {"CHA", "Chapadão"},
    {"CIC", "Ciclovia"}, {"CIR", "Circular"}, {"CJ", "Conjunto"}, {"CJM", "Conjunto Mutirão"},
    {"CMP", "Complexo Viário"}, {"COL", "Colônia"}, {"COM", "Comunidade"}, {"CON", "Condomínio"},
    {"COR", "Corredor"}, {"DSC", "Descida"}, {"DSV", "Desvio"}, {"DT", "Distrito"}, {"EB", "Entre Bloco"},
    {"EIM", "Estrada Intermunicipal"}, {"ENS", "Enseada"}, {"ENT", "Entrada Particular"}, {"EQ", "Entre Quadra"},
    {"ESC", "Escada"}, {"ESD", "Escadaria"}, {"ESE", "Estrada Estadual"}, {"ESI", "Estrada Vicinal"},
    {"ESL", "Estrada de Ligação"}, {"ESM", "Estrada Municipal"}, {"ESP", "Esplanada"},
    {"ESS", "Estrada de Servidão"}, {"EST", "Estrada"}, {"ESV", "Estrada Velha"}, {"ETA", "Estrada Antiga"},
    {"ETC", "Estação"}, {"ETD", "Estádio"}, {"ETN", "Estância"}, {"ETP", "Estrada Particular"},
    {"ETT", "Estacionamento"}, {"EVA", "Evangélica"}, {"EVD", "Elevada"}, {"EX", "Eixo Industrial"},
    {"FAV", "Favela"}, {"FAZ", "Fazenda"}, {"FER", "Ferrovia"}, {"FNT", "Fonte"}, {"FRA", "Feira"},
    {"FTE", "Forte"}, {"GAL", "Galeria"}, {"GJA", "Granja"}, {"HAB", "Habitacional"}, {"IA", "Ilha"},
    {"IND", "Indeterminado"}, {"IOA", "Ilhota"}, {"JD", "Jardim"}, {"JDE", "Jardinete"}, {"LD", "Ladeira"},
    {"LGA", "Lagoa"}, {"LGO", "Lago"}, {"LOT", "Loteamento"}, {"LRG", "Largo"}, {"LT", "Lote"},
    {"MER", "Mercado"}, {"MNA", "Marina"}, {"MOD", "Módulo"}, {"MRG", "Marginal"}, {"MRO", "Morro"},
    {"MTE", "Monte"}, {"NUC", "Núcleo"}, {"NUR", "Núcleo Rural"}, {"O", "Outros"}, {"OUT", "Outeiro"},
    {"PAR", "Paralela"}, {"PAS", "Passeio"}, {"PAT", "Pátio"}, {"PC", "Praça"}, {"PCE", "Praça de Esportes"},
    {"PDA", "Parada"}, {"PDO", "Paradouro"}, {"PNT", "Ponta"}, {"PR", "Praia"}, {"PRL", "Prolongamento"},
    {"PRM", "Parque Municipal"}, {"PRQ", "Parque"}, {"PRR", "Parque Residencial"}, {"PSA", "Passarela"},
    {"PSG", "Passagem"}, {"PSP", "Passagem de Pedestre"}, {"PSS", "Passagem Subterrânea"}, {"PTE", "Ponte"},
    {"PTO", "Porto"}, {"Q", "Quadra"}, {"QTA", "Quinta"}, {"QTS", "Quintas"}, {"R", "Rua"},
    {"R I", "Rua Integração"}, {"R L", "Rua de Ligação"}, {"R P", "Rua Particular"}, {"R V", "Rua Velha"},
    {"RAM", "Ramal"}, {"RCR", "Recreio"}, {"REC", "Recanto"}, {"RER", "Retiro"}, {"RES", "Residencial"},
    {"RET", "Reta"}, {"RLA", "Ruela"}, {"RMP", "Rampa"}, {"ROA", "Rodo Anel"}, {"ROD", "Rodovia"},
    {"ROT", "Rótula"}, {"RPE", "Rua de Pedestre"}, {"RPR", "Margem"}, {"RTN", "Retorno"}, {"RTT", "Rotatória"},
    {"SEG", "Segunda Avenida"}, {"SIT", "Sítio"}, {"SRV", "Servidão"}, {"ST", "Setor"}, {"SUB", "Subida"},
    {"TCH", "Trincheira"}, {"TER", "Terminal"}, {"TR", "Trecho"}, {"TRV", "Trevo"}, {"TUN", "Túnel"},
    {"TV", "Travessa"}, {"TVP", "Travessa Particular"}, {"TVV", "Travessa Velha"}, {"UNI", "Unidade"},
    {"V", "Via"}, {"V C", "Via Coletora"}, {"V L", "Via Local"}, {"VAC", "Via de Acesso"}, {"VAL", "Vala"},
    {"VCO", "Via Costeira"}, {"VD", "Viaduto"}, {"V-E", "Via Expressa"}, {"VER", "Vereda"},
    {"VEV", "Via Elevado"}, {"VL", "Vila"}, {"VLA", "Viela"}, {"VLE", "Vale"}, {"VLT", "Via Litorânea"},
    {"VPE", "Via de Pedestre"}, {"VRT", "Variante"}, {"ZIG", "Zigue-Zague"},
};

// Street types of the social-integration registry.
const Par NISLOGR[] = {
    {"A", "Área"}, {"A V", "Área Verde"}, {"AC", "Acesso"}, {"ACA", "Acampamento"}, {"ACL", "Acesso Local"},
    {"AD", "Adro"}, {"AE", "Área Especial"}, {"AER", "Aeroporto"}, {"AL", "Alameda"},
    {"AMD", "Avenida Marginal Direita"}, {"AME", "Avenida Marginal Esquerda"}, {"AN", "Anel Viário"},
    {"ANT", "Antiga Estrada"}, {"ART", "Artéria"}, {"AT", "Alto"}, {"ATL", "Atalho"}, {"AV", "Avenida"},
    {"AVC", "Avenida Contorno"}, {"AVM", "Avenida Marginal"}, {"AVV", "Avenida Velha"}, {"BAL", "Balneário"},
    {"BC", "Beco"}, {"BCO", "Buraco"}, {"BEL", "Belvedere"}, {"BL", "Bloco"}, {"BLO", "Balão"},
    {"BLS", "Blocos"}, {"BLV", "Bulevar"}, {"BSQ", "Bosque"}, {"BVD", "Boulevard"}, {"BX", "Baixa"},
    {"C", "Cais"}, {"CAL", "Calçada"}, {"CAM", "Caminho"}, {"CAN", "Canal"}, {"CH", "Chácara"},
    {"CHA", "Chapadão"}, {"CIC", "Ciclovia"}, {"CIR", "Circular"}, {"CJ", "Conjunto"},
    {"CJM", "Conjunto Mutirão"}, {"CMP", "Complexo Viário"}, {"COL", "Colônia"}, {"COM", "Comunidade"},
    {"CON", "Condomínio"}, {"COR", "Corredor"}, {"CPO", "Campo"}, {"CRG", "Córrego"}, {"CNT", "Contorno"},
    {"DSC", "Descida"}, {"DSV", "Desvio"}, {"DT", "Distrito"}, {"EB", "Entre Bloco"},
    {"EIM", "Estrada Intermunicipal"}, {"ENS", "Enseada"}, {"ENT", "Entrada Particular"}, {"EQ", "Entre Quadra"},
    {"ESC", "Escada"}, {"ESD", "Escadaria"}, {"ESE", "Estrada Estadual"}, {"ESI", "Estrada Vicinal"},
    {"ESL", "Estrada de Ligação"}, {"ESM", "Estrada Municipal"}, {"ESP", "Esplanada"},
    {"ESS", "Estrada de Servidão"}, {"EST", "Estrada"}, {"ESV", "Estrada Velha"}, {"ETA", "Estrada Antiga"},
    {"ETC", "Estação"}, {"ETD", "Estádio"}, {"ETN", "Estância"}, {"ETP", "Estrada Particular"},
    {"ETT", "Estacionamento"}, {"EVA", "Evangélica"}, {"EVD", "Elevada"}, {"EX", "Eixo Industrial"},
    {"FAV", "Favela"}, {"FAZ", "Fazenda"}, {"FER", "Ferrovia"}, {"FNT", "Fonte"}, {"FRA", "Feira"},
    {"FTE", "Forte"}, {"GAL", "Galeria"}, {"GJA", "Granja"}, {"HAB", "Habitacional"}, {"IA", "Ilha"},
    {"IND", "Indeterminado"}, {"IOA", "Ilhota"}, {"JD", "Jardim"}, {"JDE", "Jardinete"}, {"LD", "Ladeira"},
    {"LG", "Lago"}, {"LGA", "Lagoa"}, {"LOT", "Loteamento"}, {"LRG", "Largo"}, {"LT", "Lote"},
    {"MER", "Mercado"}, {"MNA", "Marina"}, {"MOD", "Módulo"}, {"MRG", "Marginal"}, {"MRO", "Morro"},
    {"MTE", "Monte"}, {"NUC", "Núcleo"}, {"NUR", "Núcleo Rural"}, {"OUT", "Outeiro"}, {"PAR", "Paralela"},
    {"PAS", "Passeio"}, {"PAT", "Pátio"}, {"PC", "Praça"}, {"PCE", "Praça de Esportes"}, {"PDA", "Parada"},
    {"PDO", "Paradouro"}, {"PNT", "Ponta"}, {"PR", "Praia"}, {"PRL", "Prolongamento"},
    {"PRM", "Parque Municipal"}, {"PRQ", "Parque"}, {"PRR", "Parque Residencial"}, {"PSA", "Passarela"},
    {"PSG", "Passagem"}, {"PSP", "Passagem de Pedestre"}, {"PSS", "Passagem Subterrânea"}, {"PTE", "Ponte"},
    {"PTO", "Porto"}, {"Q", "Quadra"}, {"QTA", "Quinta"}, {"QTS", "Quintas"}, {"R", "Rua"},
    {"R I", "Rua Integração"}, {"R L", "Rua de Ligação"}, {"R P", "Rua Particular"}, {"R V", "Rua Velha"},
    {"RAM", "Ramal"}, {"RCR", "Recreio"}, {"REC", "Recanto"}, {"RER", "Retiro"}, {"RES", "Residencial"},
    {"RET", "Reta"}, {"RLA", "Ruela"}, {"RMP", "Rampa"}, {"ROA", "Rodo Anel"}, {"ROD", "Rodovia"},
    {"ROT", "Rótula"}, {"RPE", "Rua de Pedestre"}, {"RPR", "Margem"}, {"RTN", "Retorno"}, {"RTT", "Rotatória"},
    {"SEG", "Segunda Avenida"}, {"SIT", "Sítio"}, {"SVR", "Servidão"}, {"ST", "Setor"}, {"SUB", "Subida"},
    {"TCH", "Trincheira"}, {"TER", "Terminal"}, {"TR", "Trecho"}, {"TRV", "Trevo"}, {"TUN", "Túnel"},
    {"TV", "Travessa"}, {"TVP", "Travessa Particular"}, {"TVV", "Travessa Velha"}, {"UNI", "Unidade"},
    {"V", "Via"}, {"V C", "Via Coletora"}, {"V L", "Via Local"}, {"VCO", "Via de Acesso"}, {"VAL", "Vala"},
    {"VCO", "Via Costeira"}, {"VD", "Viaduto"}, {"V-E", "Via Expressa"}, {"VER", "Vereda"},
    {"VEV", "Via Elevado"}, {"VL", "Vila"}, {"VLA", "Viela"}, {"VLE", "Vale"}, {"VLT", "Via Litorânea"},
    {"V-P", "Via de Pedestre"}, {"VPE", "Via de Pedestre"}, {"VRT", "Variante"}, {"ZIG", "Zigue-Zague"},
};
// Width the NIS descriptions are padded to.
constexpr int LarguraDescricaoNis = 40;

// Calculation routines of the payroll product's pay items.
const Par ROTIN_EVEN[] = {
    {"01", "Salário Mensalistas"}, {"02", "Salário Horistas"}, {"03", "Salário Diaristas"},
    {"04", "Salário Comissionistas"}, {"05", "Salário Tarefeiros"}, {"06", "Pró-Labore"},
    {"10", "Horas Normais"}, {"11", "Adicional Noturno"}, {"12", "Horas Extras Noturnas"},
    {"13", "Horas Extras 100%"}, {"14", "Horas Extras Domingos e Feriados"}, {"15", "Horas Extras"},
    {"16", "Reflexo de Horas Extras no DSR"}, {"17", "Reflexo de Adicional Noturno no DSR"},
    {"18", "Descanso Semanal Remunerado"}, {"19", "Feriados Trabalhados"}, {"20", "Insalubridade"},
    {"21", "Periculosidade"}, {"22", "Adicional por Tempo de Serviço"}, {"25", "Gratificação de Função"},
    {"28", "Comissões"}, {"29", "Prêmios"}, {"30", "Faltas"}, {"31", "Atrasos"},
    {"32", "Desconto do DSR por Faltas"}, {"33", "Vale Transporte"}, {"34", "Vale Refeição"},
    {"35", "Assistência Médica"}, {"36", "Assistência Odontológica"}, {"37", "Seguro de Vida"},
    {"38", "Empréstimo Consignado"}, {"39", "Adiantamento Salarial"}, {"40", "Contribuição Sindical"},
    {"41", "Contribuição Assistencial"}, {"42", "Mensalidade Sindical"}, {"45", "Pensão Alimentícia"},
    {"50", "Férias"}, {"51", "1/3 Constitucional de Férias"}, {"60", "Abono Pecuniário"},
    {"61", "1/3 do Abono Pecuniário"}, {"62", "Férias Indenizadas"}, {"63", "Férias Proporcionais"},
    {"64", "1/3 de Férias Indenizadas"}, {"65", "Adiantamento de Férias"}, {"66", "Médias de Férias"},
    {"67", "Dobra de Férias"}, {"70", "13º Salário"}, {"71", "Adiantamento do 13º Salário"},
    {"72", "13º Salário Indenizado"}, {"73", "Médias do 13º Salário"}, {"75", "Aviso Prévio Indenizado"},
    {"76", "Aviso Prévio Trabalhado"}, {"77", "Saldo de Salário"}, {"78", "Multa do Artigo 477"},
    {"79", "Multa do Artigo 479"}, {"80", "I.N.S.S."}, {"81", "I.N.S.S. sobre 13º Salário"},
    {"82", "I.N.S.S. sobre Férias"}, {"83", "I.R.R.F."}, {"84", "I.R.R.F. sobre 13º Salário"},
    {"85", "I.R.R.F. sobre Férias"}, {"86", "I.R.R.F. sobre PLR"}, {"87", "Salário Família"},
    {"88", "Salário Maternidade"}, {"89", "Auxílio Doença"}, {"90", "Líquido de Férias"},
    {"91", "Líquido de Rescisão"}, {"92", "Arredondamento"}, {"93", "Desconto de Arredondamento"},
    {"94", "Participação nos Lucros"}, {"95", "Diferença Salarial"}, {"96", "Reembolsos"},
    {"97", "Outros Proventos"}, {"98", "Outros Descontos"}, {"99", "F.G.T.S."},
};
// Width the routine lines are padded to.
constexpr int LarguraRotina = 44;

// Builds all lists in one pass and returns them by value to the static in todas, so this work
// happens once. The order of the add calls is the order in todas. Keys must differ, because lista
// stops at the first match and a second list under the same key would never be found.
QList<TListaValores> construir()
{
    QList<TListaValores> t;
    // Appends one list to t, which it captures by reference, so it must not be used after
    // construir returns. The three numbers are, in order, the maximum characters per line, the
    // dialog's width and its height. They share one type, so swapping them compiles and shows up
    // only as cut lines or an odd window size.
    auto add = [&t](const char* chave, const char* titulo, int tamanho, int largura, int altura, TRetornoLista r,
                    QStringList linhas) {
        // The values are matched to the fields of TListaValores by position, so the two orders
        // must stay in step. linhas arrives by value and is moved into the entry, which spares
        // another copy of the list.
        t.append(TListaValores{u(chave), u(titulo), tamanho, largura, altura, r, std::move(linhas)});
    };

    // These table rows are already complete lines, so they are only decoded; code and dash are
    // part of the literal.
    QStringList lotacao;
    for (const char* l : TPLOT_LOTA)
        lotacao << u(l);
    // The limit of 210 leaves room for the longest lines, those of codes 01 and 05, which have
    // about 200 characters. The whole line is the result, so the caller receives the long
    // description along with the code.
    add("TPLOT_LOTA", "Tipo de Lotação", 210, 615, 400, TRetornoLista::Linha, lotacao);

    // Codigo4 returns the first four characters, which works because the codes in this table have
    // four digits. The limit of 80 is tight: the line for 2305 has 79 characters, so a description
    // two characters longer would lose its last one in the grid and in searches.
    add("NONAT_EMPR", "Natureza da Empresa", 80, 520, 350, TRetornoLista::Codigo4, codigoTraco(NONAT_EMPR));

    // The extra first line lets the user choose that no activity applies. It has no code, so the
    // list returns whole lines: the choice gives the text "Não Utiliza", where a cut by position
    // would give only a fragment of it.
    add("DESON_ATIV", "Desoneração da Atividade", 240, 1000, 350, TRetornoLista::Linha,
        QStringList{u("Não Utiliza")} + codigoTraco(DESON_ATIV));

    QStringList grau;
    // The lines are taken over unchanged, including their trailing blanks; only the decoding to
    // QString happens here.
    for (const char* l : GRAUI_FUNC)
        grau << u(l);
    // The empty title makes TFrmListValores show its general title "Consulta". Codigo2 returns
    // "07" for "07 - Ensino médio completo", so the caller gets the code without the description.
    // The longest line has 52 characters and stays within the limit of 60.
    add("GRAUI_FUNC", "", 60, 380, 350, TRetornoLista::Codigo2, grau);

    // The choice for no street type comes first and has no code or dash. Code that splits a line
    // of this list has to expect it.
    QStringList esocial{u("NÃO UTILIZA")};
    // Codes have one to three characters and are padded to three, so the dashes line up: "A" gives
    // "A   - Área" and "AV" gives "AV  - Avenida". The blanks also matter to searches: "AV  - "
    // matches Avenida but not "FAV - Favela", which has only one blank before its dash.
    for (const Par& p : CONSLOGR)
        esocial << fPreencherDireita(u(p.codigo), 3) + QStringLiteral(" - ") + u(p.descricao);
    // Whole lines are returned, so a choice carries the padded code, the dash and the description;
    // a caller that needs the code alone has to take it from the first three characters and trim
    // it.
    add("CONSLOGR", "E-Social", 60, 400, 350, TRetornoLista::Linha, esocial);

    // The registry's lines carry a tab and padded descriptions; ESE and ESM were written without the tab.
    QStringList nis{u("NÃO UTILIZA")};
    // Two line forms come out of this loop, and whoever compares or splits a line of this list
    // must allow for both. The table order is kept, so with equal search text the earlier row is
    // found first.
    for (const Par& p : NISLOGR) {
        // Padded before the comparison below; that changes nothing for the two codes tested there,
        // since they already have three characters.
        const QString codigo = fPreencherDireita(u(p.codigo), 3);
        const QString descricao = u(p.descricao);
        // The two exceptions get a blank after the dash and no padding, as in "ESE - Estrada
        // Estadual". In the other lines a tab follows the dash: "AV" gives "AV  -", the tab, then
        // "Avenida" filled up to 40 characters. A search for "AV  - " with a final blank therefore
        // finds nothing in this list.
        if (codigo == QLatin1String("ESE") || codigo == QLatin1String("ESM"))
            nis << codigo + QStringLiteral(" - ") + descricao;
        else
            nis << codigo + QStringLiteral(" -\t") + fPreencherDireita(descricao, LarguraDescricaoNis);
    }
    // A padded line has 46 characters: three for the code, three for blank, dash and tab, and 40
    // for the description. That is below the limit of 60, so the trailing blanks survive and are
    // part of the returned line.
    add("NISLOGR", "Nis", 60, 400, 350, TRetornoLista::Linha, nis);

    QStringList rotinas;
    // Here the whole line is padded, not the code or the description, and the dash has no blanks
    // around it. "01-Salário Mensalistas" has 22 characters and gets 22 blanks to reach 44. Text
    // searched for in this list must be written without blanks around the dash.
    for (const Par& p : ROTIN_EVEN)
        rotinas << fPreencherDireita(u(p.codigo) + QLatin1Char('-') + u(p.descricao), LarguraRotina);
    // Codigo2 takes "83" from "83-I.R.R.F.", so the padding never reaches the caller through a
    // choice. Codes in this table must keep two digits, with a leading zero where needed, or the
    // dash would become part of the result.
    add("ROTIN_EVEN", "Rotinas", 80, 500, 350, TRetornoLista::Codigo2, rotinas);
    return t;
}

}  // namespace

// The reference stays valid until the program ends, and its const type keeps callers from altering
// the shared lists. lista depends on this when it returns a pointer to an element.
const QList<TListaValores>& TListasValores::todas()
{
    // A local static is initialised on the first call, and C++ runs that initialiser once even
    // when several threads arrive together. Later calls only return the finished lists, so a
    // change to them needs a restart.
    static const QList<TListaValores> listas = construir();
    return listas;
}

// Compares the key exactly, including case: "CONSLOGR" is found, "conslogr" is not. The caller
// does not own the returned pointer and must not delete it; it has to check for null, which stands
// for an unknown key.
const TListaValores* TListasValores::lista(const QString& cChave)
{
    // The loop variable must stay a reference. With a copy, the address returned below would point
    // to a local object that is gone after the return.
    for (const TListaValores& l : todas())
        if (l.cChave == cChave)
            return &l;
    return nullptr;
}

// Both the dialog and Pesquisa read lines through this method, so what the user sees and what a
// search finds are cut in the same way. The returned list is separate from the stored one, and
// callers can change it freely.
QStringList TListasValores::linhas(const QString& cChave)
{
    const TListaValores* l = lista(cChave);
    // An unknown key gives an empty list, so callers can loop over the result without a check of
    // their own.
    if (!l)
        return {};
    QStringList linhas;
    // left returns a shorter line unchanged, so the limit only affects lines longer than nTamanho;
    // with a limit of 60, a line of 52 characters passes whole. The stored line keeps its full
    // text, because the cut is made on the copy.
    for (const QString& linha : l->aLinhas)
        linhas << linha.left(l->nTamanho);
    return linhas;
}
