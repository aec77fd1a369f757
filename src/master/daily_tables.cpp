/*
 * Declares the five daily tables as xbase::TableDecl values and adds them to a data dictionary.
 * Small helpers fix each repeated field shape: price, amount, percent, the numeric stock code and
 * the scrambled StCode2. Each table function combines these helpers with its index declarations.
 * registerDailyTables builds all five and passes them to the dictionary's addMissing in one call.
 */
#include "master/daily_tables.h"

#include <string>

#include "master/master_tables.h"
#include "master/table_fields.h"

namespace master {
namespace {

using xbase::FieldType;

xbase::FieldDescriptor price(const char* name) {
  return field(name, FieldType::kNumeric, 7, 3);
}
xbase::FieldDescriptor amount(const char* name) {
  return field(name, FieldType::kNumeric, 12);
}
// Takes a std::string rather than a C string because hsindex passes names it builds at run time.
xbase::FieldDescriptor percent(std::string name) {
  return field(std::move(name), FieldType::kNumeric, 6, 2);
}
xbase::FieldDescriptor code(const char* name) {
  return field(name, FieldType::kNumeric, kStCodeWidth);
}
xbase::FieldDescriptor code2() {
  return field("StCode2", FieldType::kCharacter, kStCode2Width);
}

// Forwards to tableDecl from table_fields. The field and index lists are moved, not copied.
xbase::TableDecl table(const char* fileName, const char* alias,
                       std::vector<xbase::FieldDescriptor> fields,
                       std::vector<xbase::IndexDecl> indexes) {
  return tableDecl(fileName, alias, std::move(fields), std::move(indexes));
}

xbase::TableDecl dlysumy() {
  // DLYSUMY1 begins with StCode2, as do DLYDETL1 and DLYNEWS1 with their code text. The cascading
  // stock delete seeks each child's first order with that text and walks while rows still belong
  // to the stock.
  return table("DLYSUMY", "DlySumy",
               {code2(), dateField("TxDate"), field("IsSuspend", FieldType::kCharacter, 1),
                price("BidClo"), price("AskClo"), price("DlyLow"), price("DlyHigh"),
                price("DlyClo"), price("PreClo"), amount("ShaTrade"), amount("TurnOver")},
               {{"DLYSUMY1", "StCode2+DESCEND(dtos(TxDate))", false, ""}});
}

xbase::TableDecl dlydetl() {
  return table("DLYDETL", "DlyDetl",
               {code2(), dateField("TxDate"), field("Seq2", FieldType::kNumeric, 4),
                amount("ShaTrade"), price("StPrice"), amount("TurnOver"),
                field("AmPm", FieldType::kCharacter, 2), field("TxType", FieldType::kCharacter, 1)},
               {{"DLYDETL1", "StCode2+DESCEND(dtos(TxDate))+str(Seq2,4,0)", false, ""}});
}

xbase::TableDecl dlynews() {
  return table("DLYNEWS", "DlyNews",
               {code("StCode"), dateField("TxDate"), field("NewsSeq", FieldType::kCharacter, 5),
                dateField("TxDateTo"), field("NewsDesc", FieldType::kMemo, 10)},
               {{"DLYNEWS1", "str(StCode,5,0)+DESCEND(dtos(TxDate))+DESCEND(NewsSeq)", false, ""}});
}

xbase::TableDecl hsindex() {
  std::vector<xbase::FieldDescriptor> fields = {
      dateField("TxDate"),
      field("DlyHsi", FieldType::kNumeric, 8, 2),
      field("PreHsi", FieldType::kNumeric, 8, 2),
      amount("TurnOver"),
      amount("ShaTrade"),
      field("NoOfDeal", FieldType::kNumeric, 7),
      amount("ShortTurn"),
      percent("Percent"),
  };
  // The five price bands' breadth: counts first, then percentages.
  constexpr int kBands = 5;
  // Appends every "Tot" field before any "Pcn" field. Within each kind the order is Up then Dn,
  // bands 1 to 5. That is 20 fields after the eight leading ones.
  for (const char* kind : {"Tot", "Pcn"}) {
    for (const char* way : {"Up", "Dn"}) {
      for (int band = 1; band <= kBands; ++band) {
        // For example, way "Up", band 3 and kind "Tot" give "Up03Tot". The "0" is fixed, so the
        // names assume single-digit band numbers.
        std::string name = std::string(way) + "0" + std::to_string(band) + kind;
        // A name of kind "Tot" gets a five-digit count; "Pcn" gets the N6,2 percentage shape.
        fields.push_back(kind[0] == 'T' ? field(name, FieldType::kNumeric, 5) : percent(name));
      }
    }
  }
  // The two overall percentages close the list, giving 8 + 20 + 2 = 30 fields in HSINDEX.
  fields.push_back(percent("UpAllPcn"));
  fields.push_back(percent("DnAllPcn"));
  return table("HSINDEX", "HsIndex", std::move(fields),
               {{"HSINDEX1", "DESCEND(dtos(TxDate))", false, ""}});
}

xbase::TableDecl shortsl() {
  return table("SHORTSL", "ShortSl",
               {code("StCode"), dateField("TxDate"), amount("ShortSha"), amount("ShortTurn"),
                amount("ShaTrade"), amount("TurnOver"), percent("Percent"), price("DlyHigh"),
                price("DlyLow"), price("DlyClo"), price("PreClo")},
               {{"SHORTSL1", "str(StCode,5,0)+DESCEND(dtos(TxDate))", false, ""},
                {"SHORTSL2", "DESCEND(dtos(TxDate))+str(StCode,5,0)", false, ""}});
}

}  // namespace

xbase::Status registerDailyTables(xbase::DataDictionary& dictionary) {
  return dictionary.addMissing({dlysumy(), dlydetl(), dlynews(), hsindex(), shortsl()});
}

}  // namespace master
