/*
 * Supplies one sample document per event as shared text constants, with a small editor to vary
 * them. evento() builds each constant from an event name, a body and an optional period. Doc
 * copies a constant, edits the copy through chained calls, and bytes() finally wraps it in the
 * declaration, root and signature. The samples agree with one another: they share one worker CPF
 * except where noted by their own groups, and the payment sample refers to the remuneration
 * sample's payslip identifier. Changing a value in one may therefore require the same change in
 * another.
 */
#pragma once
// Small documents of the worker, leave, termination, remuneration and payment
// events for the import tests, each valid against its official schema (the
// signature is a placeholder of the right shape: the importers do not check
// it). A case takes one and changes it where it needs:
//
//   Doc(kS2299).troca("<mtvDeslig>02<", "<mtvDeslig>XX<").bytes()
//   Doc(kS2200).sem("horContratual").antes("</trabalhador>", "<contato>...</contato>")
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace importtest {

// Owns its copy of the event text, so edits never reach the shared constants and each test can
// start from the same sample. The editing methods return the object itself and act in the order
// they are chained: a later call sees the text left by the earlier ones.
class Doc {
public:
    // Trimming makes the text start at the opening angle bracket, which bytes() relies on when it
    // reads the event name from position 1.
    explicit Doc(const QString& evento) : FTexto(evento.trimmed()) {}

    // Replaces the first occurrence (which must be there).
    Doc& troca(const QString& de, const QString& para)
    {
        // The search is literal and case-sensitive, and it finds only the first match. Values that
        // recur need their tag in the search text: in kS2200, codMunic occurs under both birth and
        // address, so replacing it alone changes the birth place.
        const qsizetype i = FTexto.indexOf(de);
        // A missing text fails the test and prints what was sought. Without this, a mistyped
        // search would leave the sample unchanged and the test would exercise the wrong document.
        EXPECT_GE(i, 0) << de.toStdString();
        // EXPECT_GE records the failure but does not stop, so the guard keeps -1 from being used
        // as a position.
        if (i >= 0)
            FTexto.replace(i, de.size(), para);
        // Returns a reference so that edits can be chained and then passed on as bytes.
        return *this;
    }
    // Removes the first element of that name with its content.
    Doc& sem(const QString& elemento)
    {
        // The character class after the name demands a space or a closing bracket, so sem("uf")
        // does not take ufCtps. The lazy match stops at the first closing tag: of the two
        // infoAtestado groups in kS2230 only the first goes. The dot must also match line breaks
        // because the elements span several lines, and the leading whitespace goes with the
        // element. The name is used as a pattern, not as quoted text.
        const QRegularExpression re(QStringLiteral("\\s*<") + elemento + QStringLiteral("[ >].*?</") + elemento +
                                        u'>',
                                    QRegularExpression::DotMatchesEverythingOption);
        // As in troca(), an element that is not there fails the test by name, so a case cannot
        // silently run on the full sample.
        EXPECT_TRUE(re.match(FTexto).hasMatch()) << elemento.toStdString();
        // Cuts from the start of the match for its whole length, so the indentation before the
        // element disappears too and no blank line remains.
        FTexto.replace(re.match(FTexto).capturedStart(), re.match(FTexto).capturedLength(), QString());
        return *this;
    }
    // Inserts the text before the first occurrence of the mark.
    Doc& antes(const QString& marca, const QString& texto) { return troca(marca, texto + marca); }

    // The whole document: the event in its namespace and the signature.
    QByteArray bytes() const
    {
        // Takes the name between the opening bracket and the first space. For "<evtDeslig Id=..."
        // the space is at index 10, so nine characters from index 1 give evtDeslig. The name must
        // therefore be followed by a space, which the Id attribute written by evento() provides.
        const QString evento = FTexto.mid(1, FTexto.indexOf(u' ') - 1);
        // The namespace is derived from the event name just read, so the two cannot disagree. The
        // signature goes after the event, as its sibling inside the root.
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eSocial xmlns=\"http://www.esocial.gov.br/"
                               "schema/evt/") +
                evento + QStringLiteral("/v02_04_02\">\n") + FTexto + u'\n' + QString::fromLatin1(kAssinatura) +
                QStringLiteral("\n</eSocial>\n"))
            .toUtf8();
    }
    // Left implicit so that a Doc, or a whole chain of edits, can be given wherever a QByteArray
    // is expected. Each conversion builds new bytes from the current text; bytes taken earlier do
    // not follow later edits.
    operator QByteArray() const { return bytes(); }  // NOLINT

private:
    // Declares its own default namespace, which keeps its elements out of the event's namespace
    // even though they sit inside the same root.
    static constexpr const char* kAssinatura =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/><Reference URI=\"\"><Transforms><Transform "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue>AAAA</DigestValue></Reference>"
        "</SignedInfo><SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA"
        "</X509Certificate></X509Data></KeyInfo></Signature>";

    // Holds the event element alone. The declaration, root and signature are added by bytes(), so
    // troca() and sem() cannot reach them; a test that needs to alter those must edit the
    // resulting bytes.
    QString FTexto;
};

// The frame every event document shares: the event's element with its Id,
// its identification (with the period of a periodic event) and the employer,
// around the body.
inline QString evento(const char* nome, const char* corpo, const char* periodo = "")
{
    // Converted once because the name is needed for both the opening and the closing tag, which
    // have to be identical.
    const QString n = QString::fromLatin1(nome);
    // periodo goes between indRetif and tpAmb, since the position of elements matters to the
    // schema; it is empty for events without a period and kPeriodo for kS1200 and kS1210. The body
    // is read as UTF-8, so accented text survives. The employer is always type 1 with root
    // 27865757, and a test wanting another one replaces it through Doc.
    return u'<' + n +
           QStringLiteral(" Id=\"ID1278657570000002018112009300000001\">\n <ideEvento>\n  <indRetif>1</indRetif>\n") +
           QString::fromUtf8(periodo) +
           QStringLiteral("  <tpAmb>2</tpAmb>\n  <procEmi>1</procEmi>\n  <verProc>1.0</verProc>\n </ideEvento>\n"
                          " <ideEmpregador>\n  <tpInsc>1</tpInsc>\n  <nrInsc>27865757</nrInsc>\n </ideEmpregador>") +
           QString::fromUtf8(corpo) + QStringLiteral("</") + n + u'>';
}

// The period of the remuneration and payment documents.
inline const char* const kPeriodo = "  <indApuracao>1</indApuracao>\n  <perApur>2018-11</perApur>\n";

// evtAdmissao
inline const QString kS2200 = evento("evtAdmissao", R"(
 <trabalhador>
  <cpfTrab>11144477735</cpfTrab>
  <nisTrab>12345678919</nisTrab>
  <nmTrab>JOAO DA SILVA</nmTrab>
  <sexo>M</sexo>
  <racaCor>4</racaCor>
  <estCiv>5</estCiv>
  <grauInstr>11</grauInstr>
  <indPriEmpr>N</indPriEmpr>
  <nmSoc>JOAO</nmSoc>
  <nascimento>
   <dtNascto>1980-05-10</dtNascto>
   <codMunic>3106200</codMunic>
   <uf>MG</uf>
   <paisNascto>105</paisNascto>
   <paisNac>105</paisNac>
   <nmMae>MARIA DA SILVA</nmMae>
   <nmPai>JOSE DA SILVA</nmPai>
  </nascimento>
  <documentos>
   <CTPS>
    <nrCtps>1234567</nrCtps>
    <serieCtps>00012</serieCtps>
    <ufCtps>MG</ufCtps>
   </CTPS>
   <RG>
    <nrRg>MG1234567</nrRg>
    <orgaoEmissor>SSP</orgaoEmissor>
    <dtExped>2000-01-15</dtExped>
   </RG>
  </documentos>
  <endereco>
   <brasil>
    <tpLograd>R</tpLograd>
    <dscLograd>DAS FLORES</dscLograd>
    <nrLograd>100</nrLograd>
    <complemento>APTO 1</complemento>
    <bairro>CENTRO</bairro>
    <cep>30110000</cep>
    <codMunic>3106200</codMunic>
    <uf>MG</uf>
   </brasil>
  </endereco>
  <dependente>
   <tpDep>01</tpDep>
   <nmDep>ANA DA SILVA</nmDep>
   <dtNascto>1982-03-01</dtNascto>
   <cpfDep>52998224725</cpfDep>
   <depIRRF>S</depIRRF>
   <depSF>N</depSF>
   <incTrab>N</incTrab>
  </dependente>
  <contato>
   <fonePrinc>3133334444</fonePrinc>
   <emailPrinc>joao@example.com</emailPrinc>
  </contato>
 </trabalhador>
 <vinculo>
  <matricula>000123</matricula>
  <tpRegTrab>1</tpRegTrab>
  <tpRegPrev>1</tpRegPrev>
  <cadIni>N</cadIni>
  <infoRegimeTrab>
   <infoCeletista>
    <dtAdm>2018-11-01</dtAdm>
    <tpAdmissao>1</tpAdmissao>
    <indAdmissao>1</indAdmissao>
    <tpRegJor>1</tpRegJor>
    <natAtividade>1</natAtividade>
    <dtBase>05</dtBase>
    <cnpjSindCategProf>11222333000181</cnpjSindCategProf>
    <FGTS>
     <opcFGTS>1</opcFGTS>
     <dtOpcFGTS>2018-11-01</dtOpcFGTS>
    </FGTS>
   </infoCeletista>
  </infoRegimeTrab>
  <infoContrato>
   <codCargo>7</codCargo>
   <codCateg>101</codCateg>
   <remuneracao>
    <vrSalFx>1500.50</vrSalFx>
    <undSalFixo>5</undSalFixo>
   </remuneracao>
   <duracao>
    <tpContr>1</tpContr>
   </duracao>
   <localTrabalho>
    <localTrabGeral>
     <tpInsc>1</tpInsc>
     <nrInsc>27865757000102</nrInsc>
    </localTrabGeral>
   </localTrabalho>
   <horContratual>
    <qtdHrsSem>44</qtdHrsSem>
    <tpJornada>1</tpJornada>
    <tmpParc>0</tmpParc>
    <horario>
     <dia>1</dia>
     <codHorContrat>T1</codHorContrat>
    </horario>
    <horario>
     <dia>2</dia>
     <codHorContrat>T2</codHorContrat>
    </horario>
   </horContratual>
   <filiacaoSindical>
    <cnpjSindTrab>44555666000199</cnpjSindTrab>
   </filiacaoSindical>
  </infoContrato>
 </vinculo>
)");

// evtTSVInicio
inline const QString kS2300 = evento("evtTSVInicio", R"(
 <trabalhador>
  <cpfTrab>11144477735</cpfTrab>
  <nisTrab>12345678919</nisTrab>
  <nmTrab>PEDRO ESTAGIARIO</nmTrab>
  <sexo>M</sexo>
  <racaCor>1</racaCor>
  <estCiv>1</estCiv>
  <grauInstr>07</grauInstr>
  <nascimento>
   <dtNascto>2000-02-20</dtNascto>
   <codMunic>3106200</codMunic>
   <uf>MG</uf>
   <paisNascto>105</paisNascto>
   <paisNac>105</paisNac>
   <nmMae>ROSA</nmMae>
  </nascimento>
  <documentos>
   <CTPS>
    <nrCtps>123456789</nrCtps>
    <serieCtps>00012</serieCtps>
    <ufCtps>MG</ufCtps>
   </CTPS>
  </documentos>
  <endereco>
   <brasil>
    <tpLograd>R</tpLograd>
    <dscLograd>DAS FLORES</dscLograd>
    <nrLograd>10</nrLograd>
    <cep>30110000</cep>
    <codMunic>3106200</codMunic>
    <uf>MG</uf>
   </brasil>
  </endereco>
 </trabalhador>
 <infoTSVInicio>
  <cadIni>N</cadIni>
  <codCateg>901</codCateg>
  <dtInicio>2018-11-05</dtInicio>
  <natAtividade>1</natAtividade>
  <infoComplementares>
   <cargoFuncao>
    <codCargo>7</codCargo>
   </cargoFuncao>
   <remuneracao>
    <vrSalFx>800.00</vrSalFx>
    <undSalFixo>5</undSalFixo>
   </remuneracao>
   <infoEstagiario>
    <natEstagio>N</natEstagio>
    <nivEstagio>2</nivEstagio>
    <areaAtuacao>INFORMATICA</areaAtuacao>
    <vlrBolsa>800.00</vlrBolsa>
    <dtPrevTerm>2019-11-04</dtPrevTerm>
    <instEnsino>
     <cnpjInstEnsino>33444555000190</cnpjInstEnsino>
     <nmRazao>ESCOLA</nmRazao>
     <dscLograd>Rua das Flores</dscLograd>
     <nrLograd>5</nrLograd>
     <bairro>CENTRO</bairro>
     <cep>30110000</cep>
     <codMunic>3106200</codMunic>
     <uf>MG</uf>
    </instEnsino>
    <ageIntegracao>
     <cnpjAgntInteg>55666777000188</cnpjAgntInteg>
     <nmRazao>AGENTE</nmRazao>
     <dscLograd>Avenida</dscLograd>
     <nrLograd>7</nrLograd>
     <cep>30110000</cep>
     <codMunic>3106200</codMunic>
     <uf>MG</uf>
    </ageIntegracao>
    <supervisorEstagio>
     <cpfSupervisor>52998224725</cpfSupervisor>
     <nmSuperv>CARLOS</nmSuperv>
    </supervisorEstagio>
   </infoEstagiario>
  </infoComplementares>
 </infoTSVInicio>
)");

// evtAfastTemp
inline const QString kS2230 = evento("evtAfastTemp", R"(
 <ideVinculo>
  <cpfTrab>11144477735</cpfTrab>
  <nisTrab>12345678919</nisTrab>
  <matricula>123</matricula>
  <codCateg>101</codCateg>
 </ideVinculo>
 <infoAfastamento>
  <iniAfastamento>
   <dtIniAfast>2019-05-02</dtIniAfast>
   <codMotAfast>03</codMotAfast>
   <infoMesmoMtv>N</infoMesmoMtv>
   <tpAcidTransito>1</tpAcidTransito>
   <observacao>CIRURGIA</observacao>
   <infoAtestado>
    <codCID>A01</codCID>
    <qtdDiasAfast>10</qtdDiasAfast>
    <emitente>
     <nmEmit>DR UM</nmEmit>
     <ideOC>1</ideOC>
     <nrOc>1234</nrOc>
     <ufOC>MG</ufOC>
    </emitente>
   </infoAtestado>
   <infoAtestado>
    <codCID>B02</codCID>
    <qtdDiasAfast>8</qtdDiasAfast>
    <emitente>
     <nmEmit>DR DOIS</nmEmit>
     <ideOC>1</ideOC>
     <nrOc>5678</nrOc>
    </emitente>
   </infoAtestado>
  </iniAfastamento>
  <fimAfastamento>
   <dtTermAfast>2019-05-20</dtTermAfast>
  </fimAfastamento>
 </infoAfastamento>
)");

// evtDeslig
inline const QString kS2299 = evento("evtDeslig", R"(
 <ideVinculo>
  <cpfTrab>11144477735</cpfTrab>
  <nisTrab>12345678919</nisTrab>
  <matricula>123</matricula>
 </ideVinculo>
 <infoDeslig>
  <mtvDeslig>02</mtvDeslig>
  <dtDeslig>2019-03-15</dtDeslig>
  <indPagtoAPI>S</indPagtoAPI>
  <dtProjFimAPI>2019-04-14</dtProjFimAPI>
  <pensAlim>0</pensAlim>
  <indCumprParc>0</indCumprParc>
 </infoDeslig>
)");

// evtRemun
inline const QString kS1200 = evento("evtRemun", R"(
 <ideTrabalhador>
  <cpfTrab>11144477735</cpfTrab>
  <nisTrab>12345678919</nisTrab>
 </ideTrabalhador>
 <dmDev>
  <ideDmDev>010001000123201811FM20181130</ideDmDev>
  <codCateg>101</codCateg>
  <infoPerApur>
   <ideEstabLot>
    <tpInsc>1</tpInsc>
    <nrInsc>27865757000102</nrInsc>
    <codLotacao>1</codLotacao>
    <remunPerApur>
     <matricula>123</matricula>
     <itensRemun>
      <codRubr>1</codRubr>
      <ideTabRubr>1</ideTabRubr>
      <qtdRubr>30</qtdRubr>
      <vrRubr>1500.00</vrRubr>
     </itensRemun>
     <itensRemun>
      <codRubr>DEP</codRubr>
      <ideTabRubr>1</ideTabRubr>
      <vrRubr>189.59</vrRubr>
     </itensRemun>
    </remunPerApur>
   </ideEstabLot>
  </infoPerApur>
 </dmDev>
)", kPeriodo);

// evtPgtos
inline const QString kS1210 = evento("evtPgtos", R"(
 <ideBenef>
  <cpfBenef>11144477735</cpfBenef>
  <infoPgto>
   <dtPgto>2018-11-30</dtPgto>
   <tpPgto>1</tpPgto>
   <indResBr>S</indResBr>
   <detPgtoFl>
    <perRef>2018-11</perRef>
    <ideDmDev>010001000123201811FM20181130</ideDmDev>
    <indPgtoTt>S</indPgtoTt>
    <vrLiq>1689.59</vrLiq>
    <retPgtoTot>
     <codRubr>1</codRubr>
     <ideTabRubr>1</ideTabRubr>
     <qtdRubr>30</qtdRubr>
     <vrRubr>1500.00</vrRubr>
    </retPgtoTot>
    <infoPgtoParc>
     <matricula>123</matricula>
     <codRubr>DEP</codRubr>
     <ideTabRubr>1</ideTabRubr>
     <vrRubr>189.59</vrRubr>
    </infoPgtoParc>
   </detPgtoFl>
   <detPgtoFer>
    <codCateg>101</codCateg>
    <matricula>123</matricula>
    <dtIniGoz>2018-11-05</dtIniGoz>
    <qtDias>20</qtDias>
    <vrLiq>2000.00</vrLiq>
    <detRubrFer>
     <codRubr>1</codRubr>
     <ideTabRubr>1</ideTabRubr>
     <vrRubr>2000.00</vrRubr>
    </detRubrFer>
   </detPgtoFer>
  </infoPgto>
 </ideBenef>
)", kPeriodo);

}  // namespace importtest
