// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's question-bank commands: kvil --import (GIFT, Aiken, Moodle XML into a .kvil test)
// and kvil --export (a .kvil test for Moodle, as GIFT or Moodle XML).
#include <iosfwd>
#include <string>
#include <vector>

// The most bytes of a bank that --import reads (pictures included).
constexpr std::size_t kMaxBankBytes = 64u << 20;

// `operands`: FILE [--from gift|aiken|moodle-xml] [-o OUT.kvil] [--points N], in any order.
// Exit status: 0, 1 when the file has a fault, 2 when it cannot be read or the result not written.
int RunImport(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err);
// `operands`: gift|moodle-xml TEST.kvil [-o OUT]. The same exit status.
int RunExport(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err);
