// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperVariants.h"

#include <algorithm>

#include "Shuffle.h"
#include "TypedAnswer.h"

CTestSettings VariantSettings(const CTestSettings& test) {
    CTestSettings settings = test;
    settings.shuffleAnswers = true;
    settings.navigation = false;
    settings.timeMinutes = 0;
    return settings;
}

std::vector<std::uint64_t> VariantSeeds(std::uint64_t seed, std::size_t count) {
    CShuffleRandom random(seed);
    std::vector<std::uint64_t> seeds;
    seeds.reserve(count);
    for (std::size_t v = 0; v < count; ++v)
        seeds.push_back(random.Next());
    return seeds;
}

CBestAnswer BestAnswer(const CQuestion& question) {
    CBestAnswer best;
    const std::size_t count = question.ItemCount();
    best.answer.items.resize(count);
    std::optional<std::size_t> choice;  // the best @CASE so far; choosing none gives 0
    int choicePoints = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int checked = question.PointsChecked(i);
        switch (question.Kind(i)) {
        case CItemKind::Text:
        case CItemKind::Picture:
            break;
        case CItemKind::Radio:
            if (checked > choicePoints) {
                choice = i;
                choicePoints = checked;
            }
            break;
        case CItemKind::Check:
            if (checked > question.PointsUnchecked(i)) {
                best.answer.items[i].state = 1;
                best.items.push_back(i);
            }
            break;
        case CItemKind::Answer:
            // Only an answer that its own text reaches counts: an earlier one may take that text.
            if (checked > choicePoints && question.MatchTyped(question.Text(i)) == i) {
                best.typedItem = i;
                choicePoints = checked;
            }
            break;
        }
    }
    if (choice) {
        best.answer.items[*choice].state = 1;
        best.items.insert(std::lower_bound(best.items.begin(), best.items.end(), *choice), *choice);
    }
    if (best.typedItem)
        best.answer.typed = question.Text(*best.typedItem);
    best.points = question.CountPoints(best.answer).points;
    return best;
}
