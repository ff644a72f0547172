#pragma once
// Text routines shared by the whole program.
#include <QString>
#include <QStringList>
#include <QVariant>

// The text without leading and trailing blanks is empty / not empty.
bool fVazio(const QString& cTexto);
bool fPreenchido(const QString& cTexto);
// The part occurs in the text (case-sensitive), or bVazioConta is set and the text is blank.
bool fContem(const QString& cParte, const QString& cTexto, bool bVazioConta = false);
QString fIIfStr(bool bCondicao, const QString& cVerdadeiro, const QString& cFalso);

// Padded with blanks on the right / left to nTamanho, or cut to its first nTamanho characters.
QString fPreencherDireita(const QString& cTexto, int nTamanho);
QString fPreencherEsquerda(const QString& cTexto, int nTamanho);
QString fEspacos(int nQuantidade);
// The first / last nQuantidade characters.
QString fEsquerda(const QString& cTexto, int nQuantidade);
QString fDireita(const QString& cTexto, int nQuantidade);
// Every run of blanks reduced to one blank.
QString fRemoverEspacosDuplos(const QString& cTexto);
// Every occurrence of cProcurar replaced by cNovo; with bPorCaractere every
// occurrence of each single character of cProcurar.
QString fSubstituir(const QString& cTexto, const QString& cProcurar, const QString& cNovo, bool bPorCaractere = false);
// The nPosicao-th field (1-based) of the text split at the separator (ignoring
// case); empty when there is no such field.
QString fPegarCampo(const QString& cTexto, const QString& cSeparador, int nPosicao);
// All fields of the text split at the separator; an empty text gives an empty list.
QStringList fSepararTexto(const QString& cTexto, const QString& cSeparador);
// The nPosicao-th field of the value's text split at ";"; beyond the last field, the last field.
QString fPegarCampoVariant(const QVariant& vValor, int nPosicao);
// Accents removed (see the definition for the repairs of mis-decoded text).
QString fRemoverAcentos(const QString& cTexto, bool bCompleto = false, bool bRemoverSimbolos = false);
// Month name of 1..12 ("Marco" for March with bSemCedilha); empty otherwise.
QString fNomeMes(int nMes, bool bSemCedilha = false);
// CR LF pairs replaced by one blank.
QString fQuebrasParaEspaco(const QString& cTexto);
