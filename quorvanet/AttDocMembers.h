#pragma once
// The member lists of the document attribute record, each name written once.
// IclsAttDoc declares its members from these lists and clsAttDoc implements
// them from the same lists, so the interface, the storage and the access by
// property name cannot drift apart.

// Text fields and plain properties: X(name) is read `QString name() const`
// and written `void name(const QString&)`.
#define QUORVANET_ATTDOC_TEXTS(X)                                                                              \
    X(TrueMass) X(TrueScal) X(TitAppr) X(TitAgre) X(TitHead) X(TitReli) X(TitDepa) X(TitCode) X(TitMark)      \
    X(TitYear) X(TitYes)                                                                                      \
    X(Stamp0) X(Stamp1) X(Stamp2) X(Stamp3) X(Stamp4) X(Stamp5)                                               \
    X(Post0) X(Post1) X(Post2) X(Post3) X(Post4) X(Post5)                                                     \
    X(Postf0) X(Postf1) X(Postf2) X(Postf3) X(Postf4) X(Postf5)                                               \
    X(Postd0) X(Postd1) X(Postd2) X(Postd3) X(Postd4) X(Postd5)                                               \
    X(aFile) X(aShee) X(aPartMate) X(aPartDens) X(aLitePos) X(aForm) X(aFileAI)

// The 51 triples: X(name) is the value `name`, the first-read value
// `nameFirst` (both read and written) and the flag `nameIsModify` (read).
#define QUORVANET_ATTDOC_TRIPLES(X)                                                                            \
    X(aPerv) X(aProj) X(aSpra) X(aIzme) X(aIzmk) X(aIzml) X(aNdoc) X(aIzmd)                                   \
    X(aJob1) X(aJob2) X(aJob3) X(aJob4) X(aJob5) X(aJob6) X(aJob7) X(aJob8) X(aJob9)                          \
    X(aDesi) X(aChec) X(aTcon) X(aAddb) X(aAddf) X(aNcon) X(aAppr) X(aFam7) X(aFam8) X(aFam9)                 \
    X(aDesd) X(aChed) X(aTcod) X(aAddd) X(aNcod) X(aAppd) X(aDat7) X(aDat8) X(aDat9)                          \
    X(aAlit) X(aAdoc) X(aIcus) X(aOboz) X(ObozLU) X(aLite) X(aMass) X(aScal) X(aPage) X(aPags)                \
    X(aInpo) X(aInpd) X(aInvz) X(aIndu) X(aIndd)

// The four multi-line attributes: X(Naim) is aNaim, aNaimFirst,
// aNaimIsModify, aNaim1, aNaim2, aNaim3, aNaimDB and NaimCrLf.
#define QUORVANET_ATTDOC_MULTILINES(X) X(Naim) X(Tdoc) X(Mate) X(Firm)

// The 45 key constants: X(CODE) is `A_CODE`, which reads "CODE".
#define QUORVANET_ATTDOC_CODES(X)                                                                              \
    X(PROJ) X(PERV) X(SPRA) X(IZME) X(IZMK) X(IZML) X(NDOC) X(IZMD) X(DESI) X(CHEC) X(TCON) X(ADDB) X(ADDF)   \
    X(NCON) X(APPR) X(DESD) X(CHED) X(TCOD) X(ADDD) X(NCOD) X(APPD) X(APLU) X(OBLU) X(OBOZ) X(NAIM) X(TDOC)   \
    X(MATE) X(LITE) X(L1) X(L2) X(L3) X(MASS) X(SCAL) X(PAGE) X(PAGS) X(FIRM) X(FRMT) X(INPO) X(INPD) X(INVZ) \
    X(INDU) X(INDD) X(ALIT) X(ADOC) X(ICUS)

// The array views of six fields each: X(Stamp) covers Stamp0 to Stamp5.
#define QUORVANET_ATTDOC_ARRAYS(X) X(Stamp) X(Post) X(Postf) X(Postd)
