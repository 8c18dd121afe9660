// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "passwordgenerator.h"

#include "passwordplan.h"
#include "randomsource.h"

PasswordGenerator::PasswordGenerator(const Znaky &znaky, RandomSource &random)
    : m_znaky(znaky)
    , m_random(random)
{ }

GenerateResult PasswordGenerator::generate(const PasswordSettings &settings) const
{
    return generate(PasswordPlan(m_znaky, settings));
}

GenerateResult PasswordGenerator::generate(const PasswordPlan &plan) const
{
    if (plan.boundOutOfRange()) {
        return {QString(), plan.boundOutOfRange(), std::nullopt};
    }
    if (plan.everyClassNeeds()) {
        return {QString(), std::nullopt, plan.everyClassNeeds()};
    }

    const RandomDraws draws(m_random);
    const int Delka = plan.shortest() + int(m_random.uniform(quint32(plan.longest() - plan.shortest() + 1)));
    const DrawPlan runs = plan.draws(Delka);

    qsizetype characters = 0;
    for (const PoolRun &run : runs) {
        characters += qsizetype(run.repeats) * run.pattern.size();
    }
    QString sHeslo;
    sHeslo.reserve(characters);
    // With every class asked for, a password that lacks one is drawn again whole, at the same length: what is kept
    // is then exactly one of the passwords that hold them all, each as likely as it was among all of them.
    const ClassSet every = plan.requiredClasses();
    ClassSet held = 0;
    do {
        sHeslo.resize(0);
        held = 0;
        for (const PoolRun &run : runs) {
            for (int repeat = 0; repeat < run.repeats; ++repeat) {
                for (const CombinedPool *pool : run.pattern) {
                    const qsizetype index = m_random.uniform(quint32(pool->size()));
                    sHeslo += pool->at(index);
                    if (every) {
                        held |= plan.classesOf(pool, index);
                    }
                }
            }
        }
    } while ((held & every) != every);
    return {sHeslo, std::nullopt, std::nullopt};
}
