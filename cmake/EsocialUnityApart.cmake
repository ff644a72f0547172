# Sources that never share a unity batch (cmake/EsocialBuild.cmake, "Unity
# batches"). Each row: "<folder> | <the names they share> | <sources under the
# folder>": the sources of a row keep file-local helpers, types or constants
# of those names (in anonymous namespaces), or a using-directive of one event's
# namespace whose classes carry the same names, so any two of them in one
# batch would clash or, worse, quietly pick each other's overload.
set(ESOCIAL_UNITY_APART
    "src/dfe | Estado | config/Configuracoes.cpp openssl/CredentialCache.cpp"
    "src/dfe | g_once | openssl/OpenSSLRuntime.cpp xmlsign/XmlSecEngine.cpp"
    "src/dfe/providers | kXmlDSigNs | DFeSSLXmlSignLibXml2.cpp DFeSSLXmlSignXmlSec.cpp"
    "src/esocial/events/periodicos | using namespace s1200/s1202/s1207/s1210 | S1200.cpp
        S1200Ini.cpp S1202.cpp S1207.cpp S1210.cpp"
    "src/esocial/events/periodicos | using namespace s1200/s1202/s1207/s1210 | S1200.cpp S1202.cpp
        S1207.cpp S1210.cpp S1210Ini.cpp"
    "src/esocial/service | using namespace s2230/s2299/s2400/s5001/s5002/s5011/s5012 |
        naoperiodicos/S2230.cpp naoperiodicos/S2299.cpp naoperiodicos/S2400.cpp
        totalizadores/S5001.cpp totalizadores/S5002.cpp totalizadores/S5011.cpp
        totalizadores/S5012.cpp"
    "src/esocial/service | texto | retorno/DocumentoResposta.cpp totalizadores/S5011.cpp"
    "src/export/builders | categoriasSemNis | ExportacaoOcorrencias.cpp ExportacaoSemVinculo.cpp"
    "src/export | data | builders/ExportacaoOcorrencias.cpp rows/LinhaExportacao.cpp"
    "src/export/builders | tabTipoProcesso | ExportacaoOcorrencias.cpp ExportacaoTabelas.cpp"
    "src/export | campo | certificates/FrmCertificadoProcurador.cpp screens/FrmExportacaoConfig.cpp"
    "src/export | T texto | cleanup/ExclusaoDadosHomologacaoDAO.cpp rows/LinhaExportacao.cpp
        validity/InicioValidade.cpp worktables/BaseExportacaoDAO.cpp"
    "src/export | stemsComuns | codes/TabelasEventos.cpp worktables/ChaveLinha.cpp"
    "src/export | grupo | competence/CompeObrigatoriedadeDAO.cpp engine/ResumoExportacao.cpp
        screens/FrmExportacaoConfig.cpp"
    "src/export/pending | TSelecao | AddDadosTabIniciais.cpp AddDadosTabNaoPeriodicos.cpp
        AddDadosTabPeriodicos.cpp"
    "src/forms/analisador | faltando | AnalisadorController.cpp CondicaoAnalise.cpp"
    "src/forms | lista | analisador/CondicaoAnalise.cpp cadastros/dependentes/FrmTabDependentes.cpp"
    "src/forms/cadastros | CampoTipo Funcionario MascaraCpf Motivo camposTela dataDe definicaoGrade definicaoTela fRegraProcesso motivos regrasTela |
        afastamentos/FrmTabAfastamentos.cpp aviso/FrmTabAvisoPrevio.cpp
        cargos/FrmTabCargosPublicos.cpp cargos/FrmTabFuncCarg.cpp dependentes/FrmTabDependentes.cpp
        desligamentos/FrmTabDesligamentos.cpp empregador/FrmTabEmpregador.cpp
        estabelecimentos/FrmTabEstabelecimentos.cpp funcionario/FrmTabCadIniVinculo.cpp
        jornada/FrmTabJornada.cpp lotacao/FrmTabLotacao.cpp processos/FrmTabProcesso.cpp
        rubricas/FrmTabRubricas.cpp"
    "src/forms/cadastros | MascaraCnpj | empregador/FrmTabEmpregador.cpp
        estabelecimentos/FrmTabEstabelecimentos.cpp framework/CampoCadastro.cpp
        funcionario/FrmTabCadIniVinculo.cpp lotacao/FrmTabLotacao.cpp"
    "src/foundation | Par u | cadastro/CodigosCadastro.cpp lookup/ListasValores.cpp"
    "src/foundation | texto | cadastro/ConsultaCep.cpp forms/ProceDAO.cpp login/LoginService.cpp"
    "src/foundation | crlf | compression/CompactacaoService.cpp translation/TraduzirMensagem.cpp"
    "src/foundation/lookup | IntervaloPesquisaMs estado | FrmConsuSocial.cpp FrmListValores.cpp"
    "src/foundation/lookup | construir | ListasValores.cpp TabelaConsultas.cpp"
    "src/foundation | criarCampo | tiplog/FrmTipLog.cpp usuarios/FrmUsuario.cpp"
    "src/panel | fColuna | controlpanel/PainelControleDAO.cpp rules/PCRegraTabela.cpp"
    "src/panel | pPreencher | controlpanel/PainelControleDAO.cpp data/PCBaseDAO.cpp"
    "src/panel | T | data/PCBaseDAO.cpp registry/PCBaseController.cpp rules/PCRegraTabela.cpp"
    "src/payroll | inteiro | codes/CodigosTrabalhador.cpp payslip/Contracheque.cpp
        payslip/LeituraContracheque.cpp"
    "src/payroll/dao | comoAnoMes | T1210DAO.cpp T1299DAO.cpp"
    "tests/dfe | kAssinantes | AssinaturaFixaTest.cpp CertificadoEmCacheTest.cpp"
    "tests/esocial/events | arquivoSchema falhaDe | PeriodicosTest.cpp TabelasTest.cpp"
    "tests/esocial/service | Tipo kTipos | CarregamentoXmlTest.cpp EventosTrabalhadorTest.cpp
        TotalizadoresTest.cpp"
    "tests/esocial/service | kInfo | ConvocacaoTest.cpp ExposicaoRiscoTest.cpp ReintegracaoTest.cpp"
    "tests/esocial/service | Caso dia | ExposicaoRiscoTest.cpp InsalubridadeAposentadoriaTest.cpp"
    "tests/esocial/service | kNsEvento kNsResultado resultado schema | RetornoTest.cpp
        TotalizadoresTest.cpp"
    "tests/export | evento lote | BaseExportacaoDAOTest.cpp DetailsDialogTest.cpp
        InicioValidadeTest.cpp"
    "tests/export | dia | BaseExportacaoDAOTest.cpp BuilderOcorrenciasTest.cpp"
    "tests/export | transmissao | BaseExportacaoDAOTest.cpp EndToEndPeriodicosTest.cpp"
    "tests/export | data linha | BuilderOcorrenciasTest.cpp BuilderPeriodicosTest.cpp
        BuilderS1000Test.cpp BuilderTabelasTest.cpp BuilderTrabalhadorTest.cpp
        InicioValidadeTest.cpp LimpezaHomologacaoTest.cpp ModeloRegistrosTest.cpp
        RowOperationsTest.cpp"
    "tests/export | afastamento alteracao ferias | BuilderOcorrenciasTest.cpp
        BuilderSemVinculoTest.cpp BuilderTrabalhadorTest.cpp"
    "tests/export | sn | BuilderOcorrenciasTest.cpp BuilderTrabalhadorTest.cpp
        MapeamentoTrabalhadorTest.cpp"
    "tests/export | kRecibo | BuilderSemVinculoTest.cpp DetailsDialogActionsTest.cpp"
    "tests/export | executar | BuilderTabelasTest.cpp PendingNonPeriodicTest.cpp
        PendingPeriodicEventsTest.cpp"
    "tests/export | kProtocolo | ConsultaProtocoloTest.cpp DetailsDialogActionsTest.cpp
        EndToEndS1000Test.cpp EndToEndS1000TokenTest.cpp ExportScreenTest.cpp ExportacaoMesTest.cpp"
    "tests/export | kTabelas | EndToEndNaoPeriodicosTest.cpp EndToEndTabelasTest.cpp"
    "tests/export | envio | EndToEndS1000Test.cpp EndToEndS1000TokenTest.cpp ExportEngineTest.cpp
        ExportacaoMesTest.cpp"
    "tests/export | Rotina chaves pendentes | PendingNonPeriodicTest.cpp
        PendingPeriodicEventsTest.cpp PendingTableEventsTest.cpp"
    "tests/foundation | consultarCom | ListValoresTest.cpp LookupTest.cpp"
    "tests/import | kEmpresas | ConsultasImportacaoTest.cpp ImportacaoConservaDadosTest.cpp"
    "tests/import | bomba | EntradaHostilEventosTest.cpp EntradaHostilTest.cpp"
    "tests/import | cargo | EntradaHostilTest.cpp TelaImportacaoTest.cpp"
    "tests/import | kDadosRubrica kRubrica | ImportacaoConservaDadosTest.cpp
        ImportadoresTabelasTest.cpp"
    "tests/import | kIdeFilial | ImportacaoConservaDadosTest.cpp ImportadoresEmpregadorTest.cpp"
    "tests/payroll | reais | ContrachequeTest.cpp T1200DAOTest.cpp T1210DAOTest.cpp T1250DAOTest.cpp
        T2299DAOTest.cpp"
    "tests/payroll | Linha | ContrachequeTest.cpp T1299DAOTest.cpp"
    "tests/payroll | Aviso FailureCase Tabelas WriteCase | OccurrenceDAOTest.cpp T1000DAOTest.cpp
        T2100DAOTest.cpp TableEventDAOTest.cpp"
)
