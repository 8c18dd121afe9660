/*
 * Draws one password: a PasswordPlan turns the settings into a length range and pools, one uniform
 * draw picks the length, and one more picks each character.
 */
#include "passwordgenerator.h"

#include "passwordplan.h"
#include "randomsource.h"

PasswordGenerator::PasswordGenerator(const Znaky &znaky, RandomSource &random)
    : m_znaky(znaky)
    , m_random(random)
{ }

GenerateResult PasswordGenerator::generate(const PasswordSettings &settings) const
{
    const PasswordPlan plan(m_znaky, settings);
    if (plan.boundOutOfRange()) {
        return {QString(), plan.boundOutOfRange()};
    }

    const RandomDraws draws(m_random);
    // Both ends count: bounds 8 and 12 choose among 5 lengths.
    const int Delka = plan.shortest() + int(m_random.uniform(quint32(plan.longest() - plan.shortest() + 1)));
    const DrawPlan runs = plan.draws(Delka);

    qsizetype characters = 0;
    for (const PoolRun &run : runs) {
        characters += qsizetype(run.repeats) * run.pattern.size();
    }
    QString sHeslo;
    // This counts characters, not UTF-16 units, so longer clusters can still make the string grow.
    sHeslo.reserve(characters);
    for (const PoolRun &run : runs) {
        for (int repeat = 0; repeat < run.repeats; ++repeat) {
            for (const CombinedPool *pool : run.pattern) {
                // Runs never hold an empty pool, so the size is at least 1.
                sHeslo += pool->at(m_random.uniform(quint32(pool->size())));
            }
        }
    }
    return {sHeslo, std::nullopt};
}
