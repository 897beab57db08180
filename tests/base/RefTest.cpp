/*
 * Counts destructor runs through an int owned by the test, which shows exactly when reference
 * counting and the autorelease pool delete an object. The pool tests share the current pool, so
 * each drains what it queued.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Probe : engine::Ref {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    int* m_deaths;
};

TEST(Ref, ReleaseOfTheLastReferenceDeletes) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->retain();
    EXPECT_EQ(p->retainCount(), 2u);
    p->release();
    EXPECT_EQ(deaths, 0);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(AutoreleasePool, DrainReleasesOnceEachInOrder) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    kept->retain();
    kept->autorelease();
    (new Probe(&deaths))->autorelease();
    // The kept probe holds two references and loses one here, so it survives; the other probe had
    // only the pool's reference and dies.
    engine::PoolManager::instance().currentPool().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

struct AutoreleasesInDestructor : engine::Ref {
    explicit AutoreleasesInDestructor(int* deaths) : m_deaths(deaths) {}
    ~AutoreleasesInDestructor() override { (new Probe(m_deaths))->autorelease(); }
    int* m_deaths;
};

TEST(AutoreleasePool, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    int deaths = 0;
    (new AutoreleasesInDestructor(&deaths))->autorelease();
    auto& pool = engine::PoolManager::instance().currentPool();
    pool.clear();
    // The first clear destroyed the outer object, whose destructor queued a Probe in this same
    // pool; that Probe stays until the second clear.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(pool.size(), 1u);
    pool.clear();
    EXPECT_EQ(deaths, 1);
}

} // namespace
