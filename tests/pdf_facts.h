#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "test_support.h"

namespace testing_support {

struct PdfFacts {
  int pages = 0;
  double width = 0;
  double height = 0;
};

// Pages and page size of a PDF file, as poppler's pdfinfo reads them.
inline PdfFacts pdfInfo(const std::string& path) {
  std::string out;
  EXPECT_EQ(runProgram({"pdfinfo", path}, &out), 0) << out;
  PdfFacts facts;
  std::smatch m;
  if (std::regex_search(out, m, std::regex(R"(Pages:\s+(\d+))"))) {
    facts.pages = std::stoi(m[1]);
  }
  if (std::regex_search(out, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))"))) {
    facts.width = std::stod(m[1]);
    facts.height = std::stod(m[2]);
  }
  return facts;
}

}  // namespace testing_support
