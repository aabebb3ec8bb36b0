#include "engine/QXVisitorClassifier.h"

#include <gtest/gtest.h>

using C = QXVisitorClassifier::Class;

TEST(QXVisitorClassifier, Classes) {
  struct Row {
    const char *name;
    C what;
    const char *label;
  } rows[] = {
      {"crawl-66-249-66-1.googlebot.com", C::Crawler, "GOOGLEBOT Crawler"},
      {"googlebot.com", C::Plain, ""}, // leading dot: sub-domains only
      {"msnbot-40-77-167-1.search.msn.com", C::Crawler, "MSNBOT Crawler"},
      {"search.msn.com", C::Crawler, "MSNBOT Crawler"}, // no leading dot: the bare ending matches
      {"xask.com", C::Crawler, "ASK Crawler"},          // ... and any name ending in the letters
      {"lj1.crawl.yahoo.net", C::Crawler, "Yahoo Crawler"},
      {"b.yse.yahoo.net", C::Crawler, "YAHOO Crawler"},
      {"spider.neofonie.de", C::Crawler, "NEOFONIE.DE Crawler"},
      {"5-255-231-1.spider.yandex.com", C::Crawler, "YANDEX Crawler"},
      {"cache.dsl.example.proxy", C::Proxy, "[PROXY servers]"}, // proxy wins over dsl
      {"host.static.example.com", C::Line, "[Cable/Modem/DSL]"},
      {"a.dynamic.example.com", C::Line, "[Cable/Modem/DSL]"},
      {"p5b0a1c2d.dip0.t-ipconnect.de", C::Line, "[Cable/Modem/DSL]"},
      {"a-b-c-d.example.com", C::Line, "[Cable/Modem/DSL]"}, // three dashes
      {"a-b-c.example.com", C::Plain, ""},                   // two dashes only
      {"www.example.com", C::Plain, ""},
      {"66.249.66.1", C::Plain, ""},
      {"HOST.STATIC.EXAMPLE", C::Plain, ""}, // fragments are exact bytes
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    const auto v = QXVisitorClassifier::Classify(r.name);
    EXPECT_EQ(v.what, r.what);
    EXPECT_EQ(v.label, r.label);
  }
}
