// Command ids of the calculator's menus (menu resource 131 and the menus
// built at run time), grouped by menu. The numbers are kept in the settings
// file (representation codes) and known to clients: they never change.
// No window code here: the resource script, the windows, their logic and
// the tests all include this header.
#pragma once

// ---- Main ---------------------------------------------------------------------------------
// Main > Angle units
#define ID_RADIANS 32821
#define ID_DEGREES 32822
#define ID_GRADS 32823

// Main > Unit converters
#define ID_CONVERT_VOLUME 32844
#define ID_CONVERT_LENGTH 32845
#define ID_CONVERT_WEIGHT 32846
#define ID_CONVERT_AREA 32847
#define ID_CONVERT_VELOCITY 32848
#define ID_CONVERT_TEMPERATURE 32849
#define ID_CONVERT_DATA 32850

// Main > Tools
#define ID_SOLVER 32852
#define ID_GRAPH 33027

// Main > Programs: the editor, deleting, and one command a stored program
#define ID_EDITOR 32863
#define ID_DELETE_PROGRAM 32927
#define ID_FIRST_PROGRAM 50000
#define ID_LAST_PROGRAM 50100
#define ID_NO_PROGRAMS 50101

// Main > Options
#define ID_VIEW_FULL 32776
#define ID_VIEW_MINIMAL 32777
#define ID_TRANSPARENCY_OPAQUE 32775
#define ID_TRANSPARENCY_AUTO 32773
#define ID_TRANSPARENCY_25 32778
#define ID_TRANSPARENCY_50 32853
#define ID_TRANSPARENCY_75 32854
#define ID_FONT_INPUT 33097
#define ID_FONT_RESULT 33098
#define ID_FONT_REGISTER 33099
#define ID_FONT_TAPE 33100
#define ID_FONT_GRAPH 33101
#define ID_FONT_BUTTONS 33102
#define ID_DIGIT_GROUPING 32928
#define ID_INPUT_CLEAR 33104
#define ID_INPUT_LEAVE 33105
#define ID_INPUT_RESULT 33106
#define ID_SINGLE_INSTANCE 32772
#define ID_TOPMOST 32774
#define ID_NUMLOCK 33043
#define ID_KEEP_TAPE 33179
#define ID_CUSTOMIZE_CONSTANTS 33110
#define ID_CUSTOMIZE_FUNCTIONS 33109

// Main > Help
#define ID_HELP_CMD 32860
#define ID_ABOUT 32930

// Main > Exit
#define ID_APP_EXIT_CMD 32771

// ---- Const: the representation menu -----------------------------------------------------------
#define ID_REPR_DECIMAL 32779
#define ID_REPR_HEX 32780
#define ID_REPR_OCTAL 32781
#define ID_REPR_BINARY 32782
#define ID_REPR_DMS 33092
// Const > Scientific, by digits
#define ID_REPR_SCI_1 32784
#define ID_REPR_SCI_2 32802
#define ID_REPR_SCI_3 32786
#define ID_REPR_SCI_4 32803
#define ID_REPR_SCI_5 32788
#define ID_REPR_SCI_6 32789
#define ID_REPR_SCI_7 32790
#define ID_REPR_SCI_8 32791
#define ID_REPR_SCI_12 32804
#define ID_REPR_SCI_16 32805
#define ID_REPR_SCI_20 33182
#define ID_REPR_SCI_30 33183
// Const > Fixed point, by digits
#define ID_REPR_FIX_0 32795
#define ID_REPR_FIX_1 32793
#define ID_REPR_FIX_2 32794
#define ID_REPR_FIX_3 32796
#define ID_REPR_FIX_4 32797
#define ID_REPR_FIX_5 32798
#define ID_REPR_FIX_6 32799
#define ID_REPR_FIX_7 32800
#define ID_REPR_FIX_8 32801
#define ID_REPR_FIX_12 32806
#define ID_REPR_FIX_16 32807
#define ID_REPR_FIX_20 33184
#define ID_REPR_FIX_30 33185
#define ID_REPR_POLAR 33094
#define ID_REPR_RECTANGULAR 33095

// ---- Funcs: the built-in functions, by group ----------------------------------------------------
// Funcs > Trigonometric
#define ID_FUNC_SIN 32808
#define ID_FUNC_COS 32809
#define ID_FUNC_TAN 32810
#define ID_FUNC_CTG 32824
#define ID_FUNC_SEC 32834
#define ID_FUNC_CSC 32835
#define ID_FUNC_ASIN 32816
#define ID_FUNC_ACOS 32815
#define ID_FUNC_ATAN 32813
#define ID_FUNC_ACTG 32825
#define ID_FUNC_ASEC 32836
#define ID_FUNC_ACSC 32837

// Funcs > Hyperbolic
#define ID_FUNC_SINH 32826
#define ID_FUNC_COSH 32827
#define ID_FUNC_TANH 32828
#define ID_FUNC_CTGH 32829
#define ID_FUNC_SECH 32838
#define ID_FUNC_CSCH 32839
#define ID_FUNC_ASINH 32830
#define ID_FUNC_ACOSH 32831
#define ID_FUNC_ATANH 32832
#define ID_FUNC_ACTGH 32833
#define ID_FUNC_ASECH 32840
#define ID_FUNC_ACSCH 32841

// Funcs > Gamma and beta
#define ID_FUNC_GAMMAI 32941
#define ID_FUNC_GAMMAR 32942
#define ID_FUNC_IGAMMAR 32943
#define ID_FUNC_GAMMA 32934
#define ID_FUNC_LNGAMMA 32935
#define ID_FUNC_PSI 32940
#define ID_FUNC_HARMONIC 33115
#define ID_FUNC_POCH 33117
#define ID_FUNC_BETA 32945
#define ID_FUNC_BETAI 33045
#define ID_FUNC_BETAR 32947
#define ID_FUNC_IBETAR 32948

// Funcs > Orthogonal polynomials
#define ID_FUNC_LAGU 32954
#define ID_FUNC_LEGE 32955
#define ID_FUNC_CHEB1 32956
#define ID_FUNC_CHEB2 32952
#define ID_FUNC_HERM 32953

// Funcs > Bessel
#define ID_FUNC_BESJ 32974
#define ID_FUNC_BESJ0 32966
#define ID_FUNC_BESJ1 32968
#define ID_FUNC_BESY 32975
#define ID_FUNC_BESY0 32967
#define ID_FUNC_BESY1 32969
#define ID_FUNC_BESJS 32970
#define ID_FUNC_BESYS 32971
#define ID_FUNC_BESI 32980
#define ID_FUNC_BESI0 32982
#define ID_FUNC_BESI1 32983
#define ID_FUNC_BESK 32981
#define ID_FUNC_BESK0 32984
#define ID_FUNC_BESK1 32985

// Funcs > Hypergeometric
#define ID_FUNC_HG1F0 33080
#define ID_FUNC_HG0F1 33081
#define ID_FUNC_HG1F1 33074
#define ID_FUNC_HG1F2 33091
#define ID_FUNC_HG2F1 33086
#define ID_FUNC_HGF 33089
#define ID_FUNC_HG0F1R 33082
#define ID_FUNC_HG1F1R 33072
#define ID_FUNC_HG1F2R 33084
#define ID_FUNC_HG2F1R 33087
#define ID_FUNC_HGFR 33090
#define ID_FUNC_HGU 33180

// Funcs > Airy
#define ID_FUNC_AI 32992
#define ID_FUNC_AIP 32997
#define ID_FUNC_BI 32994
#define ID_FUNC_BIP 32996

// Funcs > Error functions
#define ID_FUNC_ERF 33000
#define ID_FUNC_ERFC 33002
#define ID_FUNC_IERF 33004
#define ID_FUNC_IERFC 33026

// Funcs > Distributions
#define ID_FUNC_SNORMCDF 33132
#define ID_FUNC_SNORMPDF 33134
#define ID_FUNC_SNORMICDF 33133
#define ID_FUNC_NORMCDF 33131
#define ID_FUNC_NORMICDF 33135
#define ID_FUNC_NORMPDF 33136
#define ID_FUNC_CAUCHYCDF 33143
#define ID_FUNC_CAUCHYICDF 33144
#define ID_FUNC_CAUCHYPDF 33145
#define ID_FUNC_SCAUCHYCDF 33139
#define ID_FUNC_SCAUCHYICDF 33140
#define ID_FUNC_SCAUCHYPDF 33141
#define ID_FUNC_CHISQCDF 33119
#define ID_FUNC_CHISQICDF 33121
#define ID_FUNC_CHISQPDF 33137
#define ID_FUNC_BINCDF 33008
#define ID_FUNC_BINPDF 33147
#define ID_FUNC_CBINDIST 33009
#define ID_FUNC_CNBINDIST 33012
#define ID_FUNC_BINICDF 33010
#define ID_FUNC_NBINICDF 33013
#define ID_FUNC_NBINCDF 33011
#define ID_FUNC_NBINPDF 33148
#define ID_FUNC_FCDF 33122
#define ID_FUNC_FICDF 33123
#define ID_FUNC_FPDF 33146
#define ID_FUNC_TCDF 33150
#define ID_FUNC_TICDF 33152
#define ID_FUNC_TPDF 33153
#define ID_FUNC_EXPCDF 33155
#define ID_FUNC_EXPICDF 33156
#define ID_FUNC_EXPPDF 33157
#define ID_FUNC_WEIBCDF 33159
#define ID_FUNC_WEIBICDF 33160
#define ID_FUNC_WEIBPDF 33161
#define ID_FUNC_LOGNORMCDF 33163
#define ID_FUNC_LOGNORMICDF 33164
#define ID_FUNC_LOGNORMPDF 33165
#define ID_FUNC_GAMMACDF 33167
#define ID_FUNC_GAMMAICDF 33169
#define ID_FUNC_GAMMAPDF 33170
#define ID_FUNC_LAPLACECDF 33172
#define ID_FUNC_LAPLACEICDF 33173
#define ID_FUNC_LAPLACEPDF 33174
#define ID_FUNC_BETACDF 33176
#define ID_FUNC_BETAICDF 33177
#define ID_FUNC_BETAPDF 33178

// Funcs > Elliptic integrals
#define ID_FUNC_ELLINTK 33016
#define ID_FUNC_ELLINTE 33188
#define ID_FUNC_ELLINTPI 33186
#define ID_FUNC_IELLINTF 33022
#define ID_FUNC_IELLINTE 33189
#define ID_FUNC_IELLINTPI 33187

// Funcs > Jacobi elliptic
#define ID_FUNC_JACCD 33031
#define ID_FUNC_JACCN 33030
#define ID_FUNC_JACCS 33032
#define ID_FUNC_JACDC 33034
#define ID_FUNC_JACDN 33033
#define ID_FUNC_JACDS 33035
#define ID_FUNC_JACNC 33036
#define ID_FUNC_JACND 33037
#define ID_FUNC_JACNS 33038
#define ID_FUNC_JACSC 33039
#define ID_FUNC_JACSD 33040
#define ID_FUNC_JACSN 33041
#define ID_FUNC_JACPHI 33029

// Funcs > Other
#define ID_FUNC_DAWSON 33046
#define ID_FUNC_EI 33181
#define ID_FUNC_ZETA 33112
#define ID_FUNC_ABS 33048
#define ID_FUNC_BERNOULLIB 33114
#define ID_FUNC_LOG2 33116

// Funcs > Calculus
#define ID_FUNC_DERT 33056
#define ID_FUNC_DERX 33055
#define ID_FUNC_DERZ 33057
#define ID_FUNC_INTT 33052
#define ID_FUNC_INTX 33054
#define ID_FUNC_INTZ 33053
#define ID_FUNC_PRODN 33071
#define ID_FUNC_PRODM 33068
#define ID_FUNC_PRODK 33070
#define ID_FUNC_SUMN 33064
#define ID_FUNC_SUMM 33065
#define ID_FUNC_SUMK 33066

// Funcs > Complex
#define ID_FUNC_CARG 33059
#define ID_FUNC_CCONJ 33062
#define ID_FUNC_CIM 33061
#define ID_FUNC_CRE 33060
// ---- Tape: the tape's context menu -------------------------------------------------------------
#define ID_TAPE_CLEAR 32856
#define ID_TAPE_SEPARATOR 32857
#define ID_TAPE_NOTEPAD 32858
#define ID_TAPE_COPY 32859

// ---- The user-object menus, built from the two trees ---------------------------------------------
// One command a visible object from the first id up, then "Customize ...".
#define ID_FIRST_CONSTANT 30000
#define ID_CUSTOMIZE_CONSTANTS_ITEM 31000
#define ID_FIRST_FUNCTION 31001
#define ID_CUSTOMIZE_FUNCTIONS_ITEM 32001

#ifndef RC_INVOKED
// The angle unit of the settings (Main > Angle units).
enum AngleUnit : int { kAngleRadians = 0, kAngleDegrees = 1, kAngleGrads = 2 };
// The two user-object trees, as the customising dialog and its editors take them.
enum UserObjectKind : int { kUserConstants = 0, kUserFunctions = 1 };
#endif
