# The function library: entry points of the built-in functions and their
# dispatch tables (paths relative to core/).
list(APPEND ZEL_CORE_SOURCES
  functions/EntryContract.cpp
  functions/FunctionTables.cpp
  functions/ElementaryKernels.cpp
  functions/PowersAndLogs.cpp
  functions/Trigonometric.cpp
  functions/InverseTrigonometric.cpp
  functions/ComplexParts.cpp
  functions/Factorials.cpp
  functions/GammaFamily.cpp
  functions/Hypergeometric.cpp
  functions/BesselAiry.cpp
  functions/PolynomialsAndIntegrals.cpp
  functions/JacobiElliptic.cpp
  functions/Distributions.cpp
)
