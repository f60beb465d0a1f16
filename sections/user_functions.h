#pragma once

#include <string_view>

namespace vasko {

struct RunState;

/// The letters a user function's name may begin with: every letter that does
/// not make it an integer.
inline constexpr std::string_view kFunctionNameLetters = "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyz";

/// What the functions that the library interpolates from a data file look
/// like in one problem class.
struct UserFunctions {
  int name_message = 129;         ///< shown before the name is asked
  std::string_view arguments;     ///< "(x)", "(x,y)", "(p1,p2,p3)"
  int work_message = 130;         ///< explains NWORK
  int min_work = 5;               ///< lower bound of NWORK
  int fname_message = 131;        ///< explains FNAME
  std::string_view library_call;  ///< " = dtdp1e(fname,iset,work,nwork,kdeg,x)", double-precision form
  std::string_view name_letters = kFunctionNameLetters;
};

/// Message 128 and, on yes, one function after another until the answer to
/// message 134 is no: the name, the heading, the implicit statement, NWORK
/// (a PARAMETER line inside the function), the work array, FNAME, ISET, KDEG
/// and the library call. Written to the current output (the subprogram
/// scratch output), which stays current.
void ask_user_functions(RunState& state, const UserFunctions& functions);

}  // namespace vasko
