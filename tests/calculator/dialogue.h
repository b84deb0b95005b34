// The calculator's dialogue as its end-to-end tests expect it, byte for byte.
#pragma once

#include <string>

namespace dialogue {

inline const std::string Prompt = "Zadaj dlzky stran pravouhleho trojuholnika\r\n";

// The prompt, then both results.
inline std::string results(const std::string& perimeter, const std::string& area) {
  return Prompt + "Obvod trojuholnika je " + perimeter + "\r\nObsah trojuholnika je " + area +
         "\r\n";
}

}  // namespace dialogue
